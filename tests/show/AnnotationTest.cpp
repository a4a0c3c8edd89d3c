// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/Annotation.h"
#include "show/DateTaken.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks how a slide list entry, a path with six fields after it set apart by semicolons, becomes
// camera data and is drawn as text on a picture. The parsing tests compare the fields for many
// date forms and locales, and later for entries whose gaps are filled from the picture's own EXIF
// data. The drawing tests build the expected image themselves from glyph masks and compare it with
// what DrawAnnotation leaves in the picture it is given. They share a fixture that turns
// antialiasing off in the application's font, and exact comparison depends on that.
struct ParseCase {
    const char* what;
    const char* locale;
    std::string entry;
    bool ok;
    AnnotationFields fields;  // compared only when ok
};

// The five fields after the date. The leading semicolon closes the date field, so a path, a
// semicolon, a date and Tail make an entry with exactly six fields.
const std::string Tail = ";1/250;8;third;fourth;50";

TEST(ParseAnnotation, ReadsTheSixFieldsAndTheDateInItsForms)
{
    // The date decides whether the entry counts as camera data: a month, hour or trailing word
    // that does not fit refuses all six fields, while the other five may be empty. Too few
    // separators refuse the entry too, but a seventh does not, and its text stays in the last
    // field as 50;x. The result keeps one shape, with the month's name taken from the locale and
    // the digits written as 0 to 9 even where the entry used Arabic ones.
    const std::vector<ParseCase> cases = {
        {"no annotation", "en_GB", "/photos/a.jpg", false, {}},
        {"annotation without fields", "en_GB", "/photos/a.jpg;a note", false, {}},
        {"user's short date with time",
         "en_GB",
         "/photos/a.jpg;14/07/2001 10:22:33" + Tail,
         true,
         {"14-July-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"five separators", "en_GB", "/photos/a.jpg;14/07/2001 10:22;1/250;8;third;50", false, {}},
        {"seventh separator joins the focal length",
         "en_GB",
         "/photos/a.jpg;14/07/2001 10:22" + Tail + ";x",
         true,
         {"14-July-2001 at 10:22", "1/250", "8", "third", "fourth", "50;x"}},
        {"first field no date", "en_GB", "/photos/a.jpg;last summer" + Tail, false, {}},
        {"day that does not exist", "en_GB", "/photos/a.jpg;31/02/2001" + Tail, false, {}},
        {"month-first date in a day-first locale", "en_GB", "/photos/a.jpg;7/14/2001" + Tail, false, {}},
        {"hour out of range", "en_GB", "/photos/a.jpg;14/07/2001 24:00" + Tail, false, {}},
        {"text after the time", "en_GB", "/photos/a.jpg;14/07/2001 10:22 UTC" + Tail, false, {}},
        {"empty fields after a valid date",
         "en_GB",
         "/photos/a.jpg;14/07/2001;;;;;",
         true,
         {"14-July-2001 at 00:00", "", "", "", "", ""}},
        {"blanks and control characters trimmed",
         "en_GB",
         "/photos/a.jpg ; \t14/07/2001 10:22\t ; 1/250 ;\t8\t; third ; fourth ;  50 \r\n",
         true,
         {"14-July-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"camera form",
         "en_GB",
         "/photos/a.jpg;2001:07:14 10:22:33" + Tail,
         true,
         {"14-July-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"ISO form with T and seconds",
         "en_GB",
         "/photos/a.jpg;2019-08-03T11:05:00" + Tail,
         true,
         {"03-August-2019 at 11:05", "1/250", "8", "third", "fourth", "50"}},
        {"ISO form with a blank, no seconds",
         "en_GB",
         "/photos/a.jpg;2019-08-03 11:05" + Tail,
         true,
         {"03-August-2019 at 11:05", "1/250", "8", "third", "fourth", "50"}},
        {"ISO date alone",
         "en_GB",
         "/photos/a.jpg;2019-08-03" + Tail,
         true,
         {"03-August-2019 at 00:00", "1/250", "8", "third", "fourth", "50"}},
        {"12-hour clock, afternoon",
         "en_US",
         "/photos/a.jpg;7/14/01 3:05 PM" + Tail,
         true,
         {"14-July-2001 at 15:05", "1/250", "8", "third", "fourth", "50"}},
        {"12-hour clock, just after midnight",
         "en_US",
         "/photos/a.jpg;7/14/2001 12:30 am" + Tail,
         true,
         {"14-July-2001 at 00:30", "1/250", "8", "third", "fourth", "50"}},
        {"month names of the user's language",
         "de_DE",
         "/photos/a.jpg;14.07.2001 10:22" + Tail,
         true,
         {"14-Juli-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"format closing with its separator",
         "hu_HU",
         "/photos/a.jpg;2001. 07. 14. 10:22" + Tail,
         true,
         {"14-július-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"time separator of the locale",
         "fi_FI",
         "/photos/a.jpg;14.7.2001 10.22" + Tail,
         true,
         {"14-heinäkuuta-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"the locale's own digits, without direction marks",
         "ar_EG",
         "/photos/a.jpg;١٤/٧/٢٠٠١ ١٠:٢٢" + Tail,
         true,
         {"14-يوليو-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"month name in the short format",
         "C",
         "/photos/a.jpg;14 Jul 2001 10:22" + Tail,
         true,
         {"14-July-2001 at 10:22", "1/250", "8", "third", "fourth", "50"}},
        {"long month name in the short format",
         "C",
         "/photos/a.jpg;4 June 2001" + Tail,
         true,
         {"04-June-2001 at 00:00", "1/250", "8", "third", "fourth", "50"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationFields fields;
        // A wrong verdict ends the test here, since comparing fields after it would only add
        // noise.
        ASSERT_EQ(ParseAnnotation(c.entry, fields, QLocale(QString::fromLatin1(c.locale))), c.ok);
        // For a refused entry nothing is promised about the contents of fields, so they are not
        // looked at.
        if (!c.ok) continue;
        EXPECT_EQ(fields.dateTaken, c.fields.dateTaken);
        EXPECT_EQ(fields.exposureTime, c.fields.exposureTime);
        EXPECT_EQ(fields.aperture, c.fields.aperture);
        EXPECT_EQ(fields.fourth, c.fields.fourth);
        EXPECT_EQ(fields.fifth, c.fields.fifth);
        EXPECT_EQ(fields.focalLength, c.fields.focalLength);
    }
}

TEST(ReformatDateTaken, TwoDigitYearsFallInTheHundredYearsFromFiftyBeforeToday)
{
    struct Case {
        // Handed to the function instead of being read from the clock, so these expectations hold
        // on whatever day the test runs.
        QDate today;
        const char* written;  // de_DE short dates: day.month.year
        const char* expected;
    };
    // The window starts at the current year less fifty. In 2051 that is 2001 to 2100, so 01 is its
    // first year and 00 its last, 2100 and not 2000.
    const std::vector<Case> cases = {
        {{2026, 12, 22}, "14.07.01", "14-Juli-2001 at 00:00"},
        {{2026, 12, 22}, "3.1.85 9:05", "03-Januar-1985 at 09:05"},
        // The window's two ends: 1976 is the first year in it, 2075 the last.
        {{2026, 12, 22}, "1.1.76", "01-Januar-1976 at 00:00"},
        {{2026, 12, 22}, "31.12.75", "31-Dezember-2075 at 00:00"},
        // Only the year of today counts, not its day.
        {{2026, 1, 1}, "1.1.76", "01-Januar-1976 at 00:00"},
        // Past the turn of a century the window moves with it.
        {{2051, 6, 1}, "1.1.00", "01-Januar-2100 at 00:00"},
        {{2051, 6, 1}, "1.1.01", "01-Januar-2001 at 00:00"},
        // Four digits are the year as written.
        {{2026, 12, 22}, "1.1.1875", "01-Januar-1875 at 00:00"},
    };
    const QLocale german(QStringLiteral("de_DE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " on " + c.today.toString(Qt::ISODate).toStdString());
        // The expected text is wrapped in an optional, so a date that was refused shows up as an
        // unequal value and is never dereferenced.
        EXPECT_EQ(ReformatDateTaken(QString::fromUtf8(c.written), german, c.today),
                  std::optional<std::string>(c.expected));
    }
}

TEST(ParseAnnotation, ReadsOnly999CharactersAfterThePath)
{
    const std::string head = "/photos/a.jpg;";
    // These are 38 characters, counted from just after the semicolon that ends the path. That
    // leaves 999 - 38 = 961 of the 1200 digits in focal, and the rest is cut off without the entry
    // being refused.
    const std::string fields = "2001:07:14 10:22;1/250;8;third;fourth;";
    const std::string focal(1200, '5');
    AnnotationFields parsed;
    ASSERT_TRUE(ParseAnnotation(head + fields + focal, parsed, QLocale(QStringLiteral("en_GB"))));
    EXPECT_EQ(parsed.focalLength, focal.substr(0, 999 - fields.size()));

    // The last separator beyond the reach: no camera data.
    const std::string longFifth(999, 'x');
    EXPECT_FALSE(ParseAnnotation(head + "2001:07:14 10:22;1/250;8;third;" + longFifth + ";50", parsed,
                                 QLocale(QStringLiteral("en_GB"))));
}

// The overlay drawn on pictures, compared pixel by pixel with masks of each expected line: the
// light text where the line's glyphs are, the dark outline one pixel around them.
class AnnotationPixels : public ::testing::Test {
protected:
    // The font is set for the whole application because LineMask starts from that font. Smoothed
    // glyph edges would have shades between the text and outline colours, which the masks, knowing
    // only glyph or no glyph, could not predict.
    void SetUp() override
    {
        saved_ = QGuiApplication::font();
        QFont font = saved_;
        font.setStyleStrategy(QFont::NoAntialias);  // exact pixels
        QGuiApplication::setFont(font);
        // Measured on the regular face although the lines are drawn bold. Expected stacks the
        // lines by this step, so measuring the bold font here could shift every line above the
        // first.
        lineHeight_ = QFontMetrics(font).height();
    }
    // The application's font outlives the test, so a font left changed would reach later tests in
    // the same process.
    void TearDown() override { QGuiApplication::setFont(saved_); }

    // The glyphs of one line of bold text whose top-left corner is at (1, top).
    QImage LineMask(const QSize& size, int top, const QString& text) const
    {
        // White on black makes the mask easy to read: a pixel with any red in it belongs to a
        // glyph.
        QImage mask(size, QImage::Format_RGB32);
        mask.fill(Qt::black);
        QFont bold = QGuiApplication::font();
        bold.setBold(true);
        QPainter painter(&mask);
        painter.setFont(bold);
        painter.setPen(Qt::white);
        // Starting at column 1 leaves column 0 for the outline. The rectangle is far larger than
        // the pictures used here, so the text is cut by the picture's edge and not by the
        // rectangle.
        painter.drawText(QRect(1, top, 10000, 10 * lineHeight_), Qt::AlignLeft | Qt::AlignTop, text);
        return mask;
    }

    // The picture with the lines stacked up from its bottom edge, the first line lowest.
    QImage Expected(const QImage& picture, const std::vector<QString>& lines) const
    {
        QImage expected = picture.convertToFormat(QImage::Format_RGB32);
        // The lines are laid down in order, so where the outline of an upper line meets the glyphs
        // of the one below, the upper line's colour stays.
        for (size_t i = 0; i < lines.size(); ++i) {
            // The extra 1 keeps the last row free for the outline. With a height of 80 and a line
            // height of 15, the first line starts at row 64 and the second at 49. In a low picture
            // the top can be negative, and then only the lower part of the line, or none of it, is
            // visible.
            const QImage mask = LineMask(picture.size(), picture.height() - 1 - int(i + 1) * lineHeight_, lines[i]);
            // The outline search asks for neighbours such as x = -1, so the position is checked
            // before the pixel is read.
            const auto glyph = [&](int x, int y) { return mask.valid(x, y) && qRed(mask.pixel(x, y)) != 0; };
            QImage lit = expected;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    bool outline = false;
                    // The search covers all eight neighbours, diagonals included, so corners of
                    // the glyphs are outlined as well.
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy) outline = outline || glyph(x - dx, y - dy);
                    // The glyph is tested first because a glyph pixel also finds itself in the
                    // search above. In the other order the outline would swallow the text.
                    if (glyph(x, y))
                        lit.setPixel(x, y, qRgb(224, 224, 224));
                    else if (outline)
                        lit.setPixel(x, y, qRgb(32, 32, 32));
                }
            expected = lit;
        }
        return expected;
    }

    int lineHeight_ = 0;

private:
    QFont saved_;
};

QImage Picture(int width, int height, QImage::Format format, QColor colour)
{
    QImage picture(width, height, format);
    // Pixels of a palette picture hold an index, so the colour goes into a table of one entry and
    // the picture is filled with index 0. The overlay's two greys are not in that table, so
    // DrawAnnotation has to find room for them to match the expected image.
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({colour.rgb()});
        picture.fill(0);
    } else {
        picture.fill(colour);
    }
    return picture;
}

// Every pixel that differs, at most a few, for the failure message.
std::string Differences(const QImage& actual, const QImage& expected)
{
    std::string text;
    // It rises only at pixels that differ, because the && stops before it elsewhere. The first
    // five, row by row, are named.
    int shown = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && shown++ < 5)
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text;
}

TEST_F(AnnotationPixels, StacksOutlinedLinesFromTheBottomEdge)
{
    struct Case {
        const char* what;
        std::string entry;
        std::vector<QString> lines;  // bottom line first
        QSize size = {360, 80};
        QImage::Format format = QImage::Format_RGB32;
        QColor colour = QColor(128, 128, 128);
    };
    const QString path = QStringLiteral("Filename:  /photos/gypsy jump.jpg");
    // The labels stay when their values are empty. The exposure line puts two blanks between
    // aperture and focal length and one before mm, so with all three values empty three blanks
    // remain in a row: "s at f   mm (equiv)". The blanks around the path in that case are trimmed,
    // and an entry refused for a missing separator still shows its path.
    const std::vector<Case> cases = {
        {"path only", "/photos/gypsy jump.jpg", {path}},
        {"camera data",
         "/photos/gypsy jump.jpg;2001:07:14 10:22:33;1/250;8;a;b;50",
         {path, QStringLiteral("Taken:     14-July-2001 at 10:22"),
          QStringLiteral("Exposure: 1/250s at f8  50 mm (equiv)")}},
        {"five separators", "/photos/gypsy jump.jpg;2001:07:14 10:22:33;1/250;8;a;50", {path}},
        {"empty fields keep their labels",
         " /photos/gypsy jump.jpg ;2001:07:14;;;;;",
         {path, QStringLiteral("Taken:     14-July-2001 at 00:00"), QStringLiteral("Exposure: s at f   mm (equiv)")}},
        {"coloured picture",
         "/photos/gypsy jump.jpg;2001:07:14 10:22:33;1/250;8;a;b;50",
         {path, QStringLiteral("Taken:     14-July-2001 at 10:22"),
          QStringLiteral("Exposure: 1/250s at f8  50 mm (equiv)")},
         {360, 80},
         QImage::Format_RGB32,
         QColor(20, 90, 200)},
        {"grey picture", "/photos/gypsy jump.jpg", {path}, {360, 80}, QImage::Format_Grayscale8, QColor(90, 90, 90)},
        {"palette picture", "/photos/gypsy jump.jpg", {path}, {360, 80}, QImage::Format_Indexed8, QColor(200, 0, 0)},
        {"picture too low for three lines",
         "/photos/gypsy jump.jpg;2001:07:14 10:22:33;1/250;8;a;b;50",
         {path, QStringLiteral("Taken:     14-July-2001 at 10:22"),
          QStringLiteral("Exposure: 1/250s at f8  50 mm (equiv)")},
         {90, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture = Picture(c.size.width(), c.size.height(), c.format, c.colour);
        // Built first, because DrawAnnotation changes the picture in place and the background
        // would be lost.
        const QImage expected = Expected(picture, c.lines);
        DrawAnnotation(picture, c.entry, QLocale(QStringLiteral("en_GB")));
        // A changed size ends the test here, since Differences reads the drawn picture over the
        // width and height of the expected one.
        ASSERT_EQ(picture.size(), c.size);
        // The grey and palette pictures may come back in another format, so both sides are
        // compared as RGB32.
        const QImage actual = picture.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(actual == expected) << "pixels differ at" << Differences(actual, expected);
    }
}

TEST_F(AnnotationPixels, TextSizeIgnoresTheResolutionAPictureDeclares)
{
    QImage screenPicture = Picture(300, 60, QImage::Format_RGB32, QColor(128, 128, 128));
    QImage printPicture = screenPicture.copy();
    printPicture.setDotsPerMeterX(11811);  // 300 dpi, as scanners and cameras often write
    printPicture.setDotsPerMeterY(11811);
    DrawAnnotation(screenPicture, "/photos/scan.png", QLocale(QStringLiteral("en_GB")));
    DrawAnnotation(printPicture, "/photos/scan.png", QLocale(QStringLiteral("en_GB")));
    // QImage compares size, format and pixels but not the dots per metre, so the two can be equal
    // despite the different resolutions they declare.
    EXPECT_TRUE(printPicture == screenPicture);
}

// The pixels the overlay changed on a solid picture.
QRect Drawn(const QImage& picture, QRgb background)
{
    // A null rectangle united with another gives the other, so the first changed pixel starts the
    // box and later ones stretch it. If nothing was drawn, the result stays null.
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// A picture that carries a screen's pixel ratio (2 on a HiDPI screen) gets the text at the size it
// has on any other screen, drawn with the picture's own pixels: not drawn small, nor drawn at the
// logical size and then doubled.
TEST_F(AnnotationPixels, AtAPixelRatioTheTextKeepsItsSizeAndGetsEveryPixel)
{
    const std::string entry = "/photos/gypsy jump.jpg;2001:07:14 10:22:33;1/250;8;a;b;50";
    const QRgb grey = qRgb(128, 128, 128);
    const QLocale english(QStringLiteral("en_GB"));
    QImage plain = Picture(360, 80, QImage::Format_RGB32, grey);
    DrawAnnotation(plain, entry, english);
    const QRect plainText = Drawn(plain, grey);
    for (const int ratio : {2, 3}) {
        SCOPED_TRACE(ratio);
        QImage sharp = Picture(360 * ratio, 80 * ratio, QImage::Format_RGB32, grey);
        // At ratio 2 the picture has 720 by 160 pixels of its own but counts as 360 by 80 in
        // logical units, the size of the plain one.
        sharp.setDevicePixelRatio(ratio);
        DrawAnnotation(sharp, entry, english);
        // The bottom of a QRect is the last row inside it. At ratio 2, with 160 rows, the text
        // must therefore reach row 158 or 159, the pair that makes up the last logical row.
        const QRect text = Drawn(sharp, grey);
        // Three lines up from the bottom edge's logical pixel, as tall and as wide as on the plain
        // picture (the font's hinting at each size moves the ends by a few pixels).
        EXPECT_GE(text.bottom(), sharp.height() - ratio);
        EXPECT_LE(text.left(), ratio);
        EXPECT_NEAR(text.height(), plainText.height() * ratio, 2 * ratio);
        EXPECT_NEAR(text.width(), plainText.width() * ratio, 0.05 * plainText.width() * ratio);
        // This is what drawing at the logical size and enlarging afterwards would give: each pixel
        // repeated as a block. A match would mean that the extra pixels were not used.
        const QImage doubled = plain.scaled(plain.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_FALSE(sharp.convertToFormat(QImage::Format_RGB32) == doubled.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace

namespace {

ExifFields Camera(const std::string& date, const std::string& exposure, const std::string& aperture,
                  const std::string& focal35)
{
    ExifFields camera;
    // Set even when the texts passed in are empty, so a picture with EXIF data but no date differs
    // from the case that passes a plain ExifFields.
    camera.present = true;
    camera.dateTaken = date;
    camera.exposureTime = exposure;
    camera.aperture = aperture;
    camera.focalLength35 = focal35;
    camera.focalLength = "6.1";  // never shown: the overlay's field is the 35 mm equivalent
    return camera;
}

// The picture's camera data stands in for what the entry lacks, in the list's own forms, so that
// it reads exactly as the same data written in the list; the list's fields win.
TEST(ParseAnnotation, TakesWhatTheEntryLacksFromThePicture)
{
    const ExifFields full = Camera("2001:07:14 10:22:33", "1/250", "8", "50");
    // The fourth and fifth fields are empty because Camera supplies nothing for them.
    const std::string fromList = "/photos/a.jpg;2001:07:14 10:22:33;1/250;8;;;50";
    struct Case {
        const char* what;
        std::string entry;
        ExifFields camera;
        std::optional<std::string> sameAs;  // the entry whose own fields read the same; none: nothing to show
    };
    // The date decides which source leads. With a readable date in the list, just its empty fields
    // are filled: 5.6 stays, while 1/250 and 50 come from the picture. With "last summer" the
    // whole annotation is set aside, so its 1/30, 4 and 28 do not appear beside the picture's
    // date. A picture without a date adds nothing, even if it has the other values.
    const Case cases[] = {
        {"no annotation", "/photos/a.jpg", full, fromList},
        {"an annotation that is not camera data", "/photos/a.jpg;our trip to the sea", full, fromList},
        {"a first field that is no date", "/photos/a.jpg;last summer;1/30;4;;;28", full, fromList},
        {"empty fields of the list", "/photos/a.jpg;2003:01:02 03:04:05;;5.6;x;y;", full,
         "/photos/a.jpg;2003:01:02 03:04:05;1/250;5.6;x;y;50"},
        {"the list wins", "/photos/a.jpg;2003:01:02 03:04:05;1/30;4;x;y;28", full,
         "/photos/a.jpg;2003:01:02 03:04:05;1/30;4;x;y;28"},
        {"a picture without a date", "/photos/a.jpg", Camera("", "1/250", "8", "50"), std::nullopt},
        {"a picture with a date alone", "/photos/a.jpg", Camera("2001:07:14 10:22:33", "", "", ""),
         "/photos/a.jpg;2001:07:14 10:22:33;;;;;"},
        {"no EXIF", "/photos/a.jpg;note", ExifFields{}, std::nullopt},
    };
    const QLocale locale("en_GB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotationFields fields;
        ASSERT_EQ(ParseAnnotation(c.entry, c.camera, fields, locale), c.sameAs.has_value());
        if (!c.sameAs) continue;
        AnnotationFields written;
        // The expected values come from the parser that reads the list alone, which the earlier
        // tests check against literal texts. This test is left to show that both sources lead to
        // the same fields.
        ASSERT_TRUE(ParseAnnotation(*c.sameAs, written, locale));
        EXPECT_EQ(fields.dateTaken, written.dateTaken);
        EXPECT_EQ(fields.exposureTime, written.exposureTime);
        EXPECT_EQ(fields.aperture, written.aperture);
        EXPECT_EQ(fields.fourth, written.fourth);
        EXPECT_EQ(fields.fifth, written.fifth);
        EXPECT_EQ(fields.focalLength, written.focalLength);
    }
}

// From the picture alone, a value it does not give leaves its words out of the exposure line, and
// with none of them there is no such line; camera data written in the entry keeps every label, as
// the list's own rule has it, whatever the picture adds.
TEST(AnnotationLines, AValueThePictureLacksLeavesItsWordsOut)
{
    const std::string taken = "2001:07:14 10:22:33";
    struct Case {
        const char* what;
        std::string entry;
        std::optional<ExifFields> camera;     // none: the entry alone
        std::optional<std::string> exposure;  // the top line; none: no exposure line
    };
    const Case cases[] = {
        {"everything", "/p/a.jpg", Camera(taken, "1/250", "8", "50"), "Exposure: 1/250s at f8  50 mm (equiv)"},
        {"no focal length", "/p/a.jpg", Camera(taken, "0.5", "8", ""), "Exposure: 0.5s at f8"},
        {"no aperture", "/p/a.jpg", Camera(taken, "1/250", "", "50"), "Exposure: 1/250s  50 mm (equiv)"},
        {"no exposure time", "/p/a.jpg", Camera(taken, "", "5.6", "50"), "Exposure: f5.6  50 mm (equiv)"},
        {"the exposure time alone", "/p/a.jpg", Camera(taken, "2", "", ""), "Exposure: 2s"},
        {"the focal length alone", "/p/a.jpg", Camera(taken, "", "", "28"), "Exposure: 28 mm (equiv)"},
        {"the date alone", "/p/a.jpg", Camera(taken, "", "", ""), std::nullopt},
        {"an entry's own data, a field left empty", "/p/a.jpg;2003:01:02 03:04:05;1/30;4;;;", Camera(taken, "", "", ""),
         "Exposure: 1/30s at f4   mm (equiv)"},
        {"an entry's empty field that the picture fills", "/p/a.jpg;2003:01:02 03:04:05;1/30;4;;;",
         Camera(taken, "", "", "50"), "Exposure: 1/30s at f4  50 mm (equiv)"},
        {"an entry's empty fields alone", "/p/a.jpg;2003:01:02 03:04:05;;;;;", std::nullopt,
         "Exposure: s at f   mm (equiv)"},
    };
    const QLocale locale("en_GB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = AnnotationLines(c.entry, c.camera ? &*c.camera : nullptr, locale);
        ASSERT_EQ(lines.size(), c.exposure ? 3 : 2) << lines.join(" | ").toStdString();
        EXPECT_EQ(lines[0], "Filename:  /p/a.jpg");
        EXPECT_TRUE(lines[1].startsWith("Taken:     "));
        if (c.exposure) {
            EXPECT_EQ(lines[2].toStdString(), *c.exposure);
        }
    }
}

TEST_F(AnnotationPixels, TheOverlayFromThePictureMatchesTheOneFromTheList)
{
    const QLocale locale("en_GB");
    QImage fromList = Picture(360, 80, QImage::Format_RGB32, QColor(128, 128, 128));
    QImage fromPicture = fromList.copy();
    QImage entryAlone = fromList.copy();
    DrawAnnotation(fromList, "/photos/a.jpg;2001:07:14 10:22:33;1/250;8;;;50", locale);
    const ExifFields camera = Camera("2001:07:14 10:22:33", "1/250", "8", "50");
    DrawAnnotation(fromPicture, "/photos/a.jpg", &camera, locale);
    // A null pointer stands for a picture without camera data, so this copy gets the path line
    // alone.
    DrawAnnotation(entryAlone, "/photos/a.jpg", nullptr, locale);
    EXPECT_EQ(fromPicture, fromList) << Differences(fromPicture, fromList);
    // Without this the comparison above would also pass if the camera data were ignored in both
    // pictures.
    EXPECT_NE(entryAlone, fromList);
}

}  // namespace
