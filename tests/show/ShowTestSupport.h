// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FormatPictures.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

// Helpers the tests of the presentation windows share.
namespace showtest {

// Fine detail in every direction, so a plain stretch and a resample give different pixels.
inline QImage Pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x ^ y) & 1) * 200 + 20));
    return image;
}

// A test's own fresh folder, with the pattern written into it by name: as a JPEG file, or as a
// file of the type the name's extension says (WebP lossless, HEIC and AVIF near the pattern). Each gives the file's
// full path.
class PictureFolder : public ::testing::Test {
protected:
    explicit PictureFolder(const QString& name) : folder(paths::FromQString(testenv::NewFolder(name)) + "/") {}

    std::string WriteJpeg(const std::string& name, int width, int height) const
    {
        SaveJpegFile(Pattern(width, height), folder + name);
        return folder + name;
    }
    std::string WriteImage(const std::string& name, int width, int height) const
    {
        const QImage pattern = Pattern(width, height);
        const auto bytes = formatpictures::Encoded(pattern, paths::LowerFileExt(name));
        EXPECT_TRUE(bytes) << name;
        if (bytes) testenv::WriteFile(paths::ToDisplay(folder + name), *bytes);
        return folder + name;
    }

    const std::string folder;
};

// Runs the event loop until done() holds or a few seconds have gone.
inline bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
    return done();
}

// What the user does to a window that a click or a typed character closes, and whether it closes.
struct CloseCase {
    const char* what;
    std::function<void(QWidget&)> act;
    bool closes;
};

inline std::vector<CloseCase> ClickOrCharacterCases()
{
    const auto key = [](Qt::Key k) { return [k](QWidget& w) { QTest::keyClick(&w, k); }; };
    const auto click = [](Qt::MouseButton b) {
        return [b](QWidget& w) { QTest::mouseClick(&w, b, {}, w.rect().center()); };
    };
    return {
        {"Escape", key(Qt::Key_Escape), true},
        {"letter", key(Qt::Key_A), true},
        {"digit", key(Qt::Key_7), true},
        {"Space", key(Qt::Key_Space), true},
        {"Enter", key(Qt::Key_Return), true},
        {"Backspace", key(Qt::Key_Backspace), true},
        {"left arrow", key(Qt::Key_Left), false},
        {"function key", key(Qt::Key_F5), false},
        {"Shift", key(Qt::Key_Shift), false},
        {"left click", click(Qt::LeftButton), true},
        {"right click", click(Qt::RightButton), false},
        {"middle click", click(Qt::MiddleButton), false},
    };
}

}  // namespace showtest
