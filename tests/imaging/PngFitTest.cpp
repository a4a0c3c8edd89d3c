// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "imaging/Fit.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/JpegEx.h"
#include "imaging/PngGraphic.h"
#include "imaging/Stretch.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

namespace {

using imagingtest::Bytes;

// The whole picture drawn onto black by the PNG graphic, then stretched to the fitted size: what
// fitting the rows as they are read must give.
QImage DrawnWholeAndStretched(const std::string& file, int boxWidth, int boxHeight, bool enlarge)
{
    TPngGraphic graphic;
    graphic.LoadFromFile(file);
    QImage whole(graphic.Width(), graphic.Height(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    graphic.Draw(whole, whole.rect());
    const TFit fit = FitToBox(whole.width(), whole.height(), boxWidth, boxHeight, enlarge);
    QImage fitted(fit.width, fit.height, QImage::Format_RGB32);
    StretchDraw(fitted, fitted.rect(), whole);
    return fitted;
}

}  // namespace

// Every colour type, bit depth, transparency and interlacing of the suite, shrunk, enlarged in
// both directions and kept at its own size.
TEST(PngFit, RowsFittedAsReadEqualTheWholePictureDrawnAndStretched)
{
    const QString dir = testenv::FixturesDir();
    QStringList files;
    for (const char* folder : {"primary", "16bit"})
        for (const QString& name : QDir(dir + "/pngsuite/" + folder).entryList({"*.png"}, QDir::Files))
            files << dir + "/pngsuite/" + folder + "/" + name;
    ASSERT_GT(files.size(), 80);
    struct Box {
        int width, height;
        bool enlarge;
    };
    const Box boxes[] = {{11, 7, true}, {88, 88, true}, {50, 120, true}, {100, 100, false}};
    for (const QString& file : files) {
        for (const Box& box : boxes) {
            SCOPED_TRACE(file.toStdString() + " into " + std::to_string(box.width) + "x" + std::to_string(box.height));
            TJPEGImageEx loader(box.width, box.height);
            loader.Enlarge = box.enlarge;
            loader.LoadFromFile(Bytes(file));
            ASSERT_EQ(loader.Picture(), DrawnWholeAndStretched(Bytes(file), box.width, box.height, box.enlarge));
        }
    }
}
