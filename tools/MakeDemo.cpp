// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the demo pictures and writes the demo slide list that "make run" opens.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Turns a fixed table of picture descriptions into image files and a text list naming them. The
// main function walks the table in order, has each entry drawn and saved in the pictures folder,
// and adds its line to the list held in memory. The list is written last, so a picture that cannot
// be saved ends the run before a new list exists.
struct DemoPicture {
    const char* name;
    int width;
    int height;
    QColor from;
    QColor to;
    // Starts with its own semicolon, because it is joined straight onto the file name.
    const char* camera;  // annotation tail, or nullptr
};

// Landscape, portrait, small and large pictures in the three formats, some with camera data.
const DemoPicture Pictures[] = {
    {"harbour-dawn.jpg", 1600, 1067, QColor(20, 40, 110), QColor(250, 170, 90), ";2001:07:14 05:42:10;1/250;8;0;0;50"},
    {"alpine-lake.jpg", 2400, 1600, QColor(30, 110, 160), QColor(220, 240, 255), ";2019-08-03T11:05:00;1/500;11;0;0;28"},
    {"lighthouse.jpg", 900, 1350, QColor(70, 70, 90), QColor(250, 240, 200), ";2022:05:21 19:30:45;1/60;4;0;0;85"},
    {"forest-path.png", 800, 600, QColor(20, 70, 30), QColor(170, 210, 110), nullptr},
    {"postcard-small.png", 320, 240, QColor(200, 60, 60), QColor(250, 220, 120), nullptr},
    {"city-night.jpg", 4000, 3000, QColor(5, 5, 30), QColor(120, 60, 160), ";2023:12:31 23:59:01;2;2.8;0;0;35"},
    {"old-map.bmp", 801, 601, QColor(140, 100, 50), QColor(240, 220, 170), nullptr},
    {"tall-tower.jpg", 1080, 1920, QColor(100, 140, 200), QColor(230, 230, 240), nullptr},
    {"icon-sketch.bmp", 160, 120, QColor(30, 30, 30), QColor(200, 200, 200), nullptr},
    {"meadow.jpg", 3000, 2000, QColor(90, 160, 60), QColor(250, 250, 170), ";2018:06:02 14:12:00;1/1000;5.6;0;0;200"},
    {"glass-marbles.png", 1200, 1200, QColor(10, 10, 60), QColor(80, 200, 230), nullptr},
    {"desert-road.jpg", 2048, 1365, QColor(200, 110, 40), QColor(255, 230, 180), ";2020:02:29 16:20:30;1/320;9;0;0;24"},
};

// The number counts from 0; it varies the hills and is shown plus one in the caption.
QImage Draw(const DemoPicture& picture, int number)
{
    // The pixels start uninitialised; the gradient fill below covers them all.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, picture.width * 0.3, picture.height);
    sky.setColorAt(0, picture.from);
    sky.setColorAt(1, picture.to);
    painter.fillRect(image.rect(), sky);
    // Sun, caption and margin scale with the shorter side, so they suit portrait and landscape
    // alike: 1600 x 1067 gives 133 pixel letters.
    const int side = std::min(picture.width, picture.height);
    // Same centre and radius as the ellipse below, so the glow reaches full transparency exactly
    // at its edge.
    QRadialGradient sun(picture.width * 0.7, picture.height * 0.35, side * 0.25);
    sun.setColorAt(0, QColor(255, 255, 255, 220));
    sun.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(sun);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(picture.width * 0.7, picture.height * 0.35), side * 0.25, side * 0.25);
    painter.setBrush(picture.from.darker(160));
    QPolygonF hills;
    hills << QPointF(0, picture.height);
    // The remainder less 2 runs from -2 to 2, which keeps the ridge between 0.62 and 0.78 of the
    // height. For picture 0, x = 0 gives 0.62 and x = 1 gives 37 % 5 - 2 = 0, so 0.70.
    for (int x = 0; x <= 8; ++x)
        hills << QPointF(picture.width * x / 8.0, picture.height * (0.7 + 0.08 * ((x * 37 + number * 11) % 5 - 2) / 2.0));
    hills << QPointF(picture.width, picture.height);
    painter.drawPolygon(hills);
    QFont font;
    font.setPixelSize(std::max(12, side / 8));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(side / 20, side / 20, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(number + 1) + "  " + QString(picture.name).section('.', 0, 0));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Needed before text can be drawn; it also removes Qt's own options from argc, so the count is
    // checked afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: glimora-make-demo FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder + "/pictures");
    // The first line is the absolute folder with a closing slash; the names after it are bare.
    QByteArray list = (QFile::encodeName(folder) + "/pictures/\r\n");
    int number = 0;
    for (const DemoPicture& picture : Pictures) {
        const QString path = folder + "/pictures/" + picture.name;
        // With no format given, Qt goes by the file extension.
        if (!Draw(picture, number++).save(path, nullptr, 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        list += QByteArray(picture.name) + (picture.camera ? picture.camera : "") + "\r\n";
    }
    QFile file(folder + "/demo.glm");
    // Opened without text mode, so the CRLF endings are written unchanged and the byte count can
    // be compared.
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
