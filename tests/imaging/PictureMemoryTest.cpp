// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads in a child process whose address space may grow only so far: memory running out ends a
// load with an error, never a crash, and a PNG fitted as it is read needs no room for the whole
// picture. Only for plain builds: a sanitizer's runtime reserves terabytes of address space and
// cannot start under such a limit.
#include "../../tools/BigPictures.h"
#include "../../tools/ProgressiveJpeg.h"
#include "JpegTestPictures.h"
#include "common/FormatPictures.h"
#include "common/TestEnvironment.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegImage.h"
#include "imaging/PngImage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using imagingtest::Bytes;
using imagingtest::ErrorOf;

// The sanitizer build says so; a sanitizer switched on by other means shows in the compiler's
// own definitions.
bool SanitizedBuild()
{
#if defined(GLIMORA_SANITIZED) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

long long AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::atoll(line.c_str() + 7) * 1024;
    return 0;
}

// Runs action in a child whose address space may grow by headroom bytes over its size at the
// fork, and returns what the action returned there, or how the child died.
std::string InChildWithHeadroom(long long headroom, const std::function<std::string()>& action)
{
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const rlimit limit{static_cast<rlim_t>(AddressSpaceBytes() + headroom),
                           static_cast<rlim_t>(AddressSpaceBytes() + headroom)};
        std::string result = setrlimit(RLIMIT_AS, &limit) == 0 ? action() : "no limit";
        if (write(channel[1], result.data(), result.size()) < 0) _exit(2);
        _exit(0);
    }
    close(channel[1]);
    std::string told;
    char block[256];
    for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) told.append(block, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return told;
}

std::string SizeOf(const QImage& picture)
{
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

constexpr long long MB = 1LL << 20;

}  // namespace

TEST(PictureMemory, LoadsThatRunOutOfMemoryFailWithAnError)
{
    if (SanitizedBuild()) GTEST_SKIP() << "address-space limits are not tried under a sanitizer";
    rlimit present{};
    if (getrlimit(RLIMIT_AS, &present) == 0 && present.rlim_max != RLIM_INFINITY &&
        static_cast<long long>(present.rlim_max) < AddressSpaceBytes() + 256 * MB)
        GTEST_SKIP() << "the address space is limited too tightly already";
    const QString folder = testenv::NewFolder("memory");
    // 64 MB of pixels in a few hundred kilobytes.
    const std::string png = Bytes(folder + "/transparent-4096x4096.png");
    ASSERT_TRUE(bigpictures::WritePngByRows(png, 4096, 4096, PNG_COLOR_TYPE_RGB_ALPHA, [](int, auto&) {}));
    const auto jpegFile = [&](const char* name, const std::string& data, int width, int height) {
        testenv::WriteFile(folder + "/" + name, bigpictures::WithFrameSize(data, width, height));
        return Bytes(folder + "/" + name);
    };
    const std::string colour = EncodeJpeg(jpegtest::Ramps(16, 16));
    // Decoded at 1/8 into 7500 x 7500 pixels: 225 MB.
    const std::string baseline = jpegFile("baseline.jpg", colour, 60000, 60000);
    // 305 MB of coefficients.
    const std::string progressive =
        jpegFile("progressive.jpg", progressivejpeg::Encode(jpegtest::Ramps(16, 16), {}), 11648, 8736);
    // Decoded at 1/8 into 100 MB, whose resampling would take 125 MB more.
    const std::string wide = jpegFile("wide.jpg", colour, 40000, 40000);
    // Declared as 64 x 48, drawn on a canvas of 60000 x 4000 pixels that libheif would allocate.
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    const std::string heic = formatpictures::Heif(red);
    testenv::WriteFile(folder + "/canvas.heic", formatpictures::WithGridCanvas(heic, 60000, 4000));
    const std::string canvas = Bytes(folder + "/canvas.heic");

    struct Case {
        const char* what;
        long long headroom;
        std::function<std::string()> load;
        std::string outcome;
    };
    const std::vector<Case> cases{
        {"a PNG thumbnail needs none of the whole picture", 32 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             loader.LoadFromFile(png);
             return SizeOf(loader.Picture()) + " " + std::to_string(loader.Picture().pixel(40, 40));
         },
         "88x88 " + std::to_string(qRgb(0, 0, 0))},
        {"the PNG read whole", 32 * MB,
         [&] {
             TPngGraphic graphic;
             return ErrorOf([&] { graphic.LoadFromFile(png); });
         },
         "Error Reading File!"},
        {"a JPEG whose decoded bitmap does not fit", 128 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(baseline); });
         },
         "Not enough memory to load " + baseline},
        {"a progressive JPEG whose coefficients do not fit", 128 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(progressive); });
         },
         "Not enough memory to load " + progressive},
        {"a resampling that does not fit keeps the quick result", 160 * MB,
         [&] {
             TJPEGImageEx loader(1920, 1080);
             loader.LoadFromFile(wide);
             const QImage quick = loader.Picture().copy();
             loader.Resample();
             return SizeOf(loader.Picture()) + (loader.Final() ? " final" : "") +
                    (loader.Picture() == quick ? " quick" : " resampled");
         },
         "1080x1080 final quick"},
        {"a HEIF canvas past the pixel limit is refused before libheif allocates it", 32 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(canvas); });
         },
         "Picture too large to load (60000 x 4000 pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InChildWithHeadroom(c.headroom, c.load), c.outcome);
    }
}
