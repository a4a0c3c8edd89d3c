// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Exif.h"

#include <libexif/exif-data.h>

#include <QDate>
#include <QString>
#include <QTime>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr unsigned char ExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t ExifHeaderBytes = sizeof ExifHeader;

bool StartsWithExifHeader(const unsigned char* bytes, std::size_t size)
{
    return size >= ExifHeaderBytes && std::memcmp(bytes, ExifHeader, ExifHeaderBytes) == 0;
}

// Where the block's EXIF starts: at "Exif\0\0" for an APP1, at the TIFF header otherwise.
// Nothing when the block holds none.
std::optional<std::size_t> ExifStart(const ExifBlock& block)
{
    const std::vector<unsigned char>& bytes = block.bytes;
    if (bytes.empty() || bytes.size() > MaxExifBytes) return std::nullopt;
    switch (block.wrapping) {
        case ExifBlock::Wrapping::None:
            return std::nullopt;
        case ExifBlock::Wrapping::JpegApp1:
            // Only an APP1 that starts so is EXIF; XMP and others share the marker.
            if (!StartsWithExifHeader(bytes.data(), bytes.size())) return std::nullopt;
            return 0;
        case ExifBlock::Wrapping::BareTiff:
            return 0;
        case ExifBlock::Wrapping::HeifItem: {
            if (bytes.size() < 4) return std::nullopt;
            const std::size_t offset = (std::size_t(bytes[0]) << 24) | (std::size_t(bytes[1]) << 16) |
                                       (std::size_t(bytes[2]) << 8) | std::size_t(bytes[3]);
            if (offset >= bytes.size() - 4) return std::nullopt;
            return 4 + offset;
        }
    }
    return std::nullopt;
}

struct Unref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using Data = std::unique_ptr<ExifData, Unref>;

// The data of a block, or nullptr when libexif finds no EXIF in it.
Data Load(const ExifBlock& block)
{
    const std::optional<std::size_t> start = ExifStart(block);
    if (!start) return nullptr;
    const unsigned char* exif = block.bytes.data() + *start;
    std::size_t size = block.bytes.size() - *start;
    // libexif finds nothing in a bare TIFF block: it is given the APP1's header in front. Some
    // writers keep that header in a block meant to be bare.
    std::vector<unsigned char> wrapped;
    if (!StartsWithExifHeader(exif, size)) {
        wrapped.resize(ExifHeaderBytes + size);
        std::memcpy(wrapped.data(), ExifHeader, ExifHeaderBytes);
        std::memcpy(wrapped.data() + ExifHeaderBytes, exif, size);
        exif = wrapped.data();
        size = wrapped.size();
    }
    Data data(exif_data_new());
    if (!data) return nullptr;
    // Read as written: libexif's repairs towards the EXIF standard would add tags the picture never had.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), exif, static_cast<unsigned>(size));
    for (ExifContent* content : data->ifd)
        if (content != nullptr && content->count > 0) return data;
    return nullptr;
}

class Reader {
public:
    explicit Reader(ExifData* data) : data_(data), order_(exif_data_get_byte_order(data)) {}

    // The first value of a tag of the format, when the entry holds one.
    std::optional<unsigned> Short(ExifIfd ifd, ExifTag tag) const
    {
        const ExifEntry* entry = Entry(ifd, tag, EXIF_FORMAT_SHORT, 2);
        if (entry == nullptr) return std::nullopt;
        return exif_get_short(entry->data, order_);
    }
    // A rational with a denominator, as a number; nothing for 0/0, n/0 or a zero value.
    std::optional<double> PositiveRational(ExifIfd ifd, ExifTag tag) const
    {
        const ExifEntry* entry = Entry(ifd, tag, EXIF_FORMAT_RATIONAL, 8);
        if (entry == nullptr) return std::nullopt;
        const ExifRational value = exif_get_rational(entry->data, order_);
        if (value.denominator == 0 || value.numerator == 0) return std::nullopt;
        return double(value.numerator) / double(value.denominator);
    }
    // Printable ASCII up to the first NUL, blanks trimmed.
    std::string Text(ExifIfd ifd, ExifTag tag) const
    {
        const ExifEntry* entry = Entry(ifd, tag, EXIF_FORMAT_ASCII, 1);
        if (entry == nullptr) return {};
        std::string text;
        for (unsigned i = 0; i < entry->size && entry->data[i] != 0; ++i)
            if (entry->data[i] >= 0x20 && entry->data[i] < 0x7f) text += char(entry->data[i]);
        return QString::fromLatin1(text).trimmed().toStdString();
    }

private:
    const ExifEntry* Entry(ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned bytes) const
    {
        const ExifEntry* entry = exif_content_get_entry(data_->ifd[ifd], tag);
        if (entry == nullptr || entry->format != format || entry->components < 1 || entry->data == nullptr ||
            entry->size < bytes)
            return nullptr;
        return entry;
    }

    ExifData* data_;
    ExifByteOrder order_;
};

// "2001:07:14 10:22:33" when the text is a real date and time so written; cameras without a
// clock write zeros or blanks.
std::string CameraDate(const std::string& text)
{
    if (text.size() < 19) return {};
    const std::string date = text.substr(0, 19);
    for (std::size_t i = 0; i < date.size(); ++i) {
        const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        const char expected = i == 10 ? ' ' : ':';
        if (separator ? date[i] != expected : (date[i] < '0' || date[i] > '9')) return {};
    }
    const auto number = [&](int at, int digits) {
        return std::stoi(date.substr(std::size_t(at), std::size_t(digits)));
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!day.isValid() || !time.isValid()) return {};
    return date;
}

// With one decimal, a trailing ".0" dropped: 8 -> "8", 5.6 -> "5.6". Never the locale's comma.
std::string OneDecimal(double value)
{
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    return text.toStdString();
}

// A quarter second and less as the fraction a camera shows, longer times in seconds.
std::string ExposureText(double seconds)
{
    if (seconds < 0.25001) return "1/" + std::to_string(static_cast<long long>(std::floor(0.5 + 1.0 / seconds)));
    return OneDecimal(seconds);
}

std::string ApertureText(double fNumber)
{
    // Lenses faster than f/1 keep their second decimal (0.95).
    if (fNumber < 1.0) return QString::number(fNumber, 'f', 2).toStdString();
    return OneDecimal(fNumber);
}

}  // namespace

ExifFields ReadExif(const ExifBlock& block)
{
    ExifFields fields;
    const Data data = Load(block);
    if (!data) return fields;
    fields.present = true;
    const Reader read(data.get());

    const std::optional<unsigned> orientation = read.Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION);
    const bool turnedByItsContainer = block.wrapping == ExifBlock::Wrapping::HeifItem;
    if (orientation && *orientation >= 1 && *orientation <= 8 && !turnedByItsContainer)
        fields.orientation = int(*orientation);

    fields.dateTaken = CameraDate(read.Text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL));
    if (fields.dateTaken.empty()) fields.dateTaken = CameraDate(read.Text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_DIGITIZED));
    if (const auto seconds = read.PositiveRational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME))
        fields.exposureTime = ExposureText(*seconds);
    if (const auto fNumber = read.PositiveRational(EXIF_IFD_EXIF, EXIF_TAG_FNUMBER))
        fields.aperture = ApertureText(*fNumber);
    // 0 is the tag's "unknown".
    if (const auto equivalent = read.Short(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH_IN_35MM_FILM);
        equivalent && *equivalent)
        fields.focalLength35 = std::to_string(*equivalent);

    fields.make = read.Text(EXIF_IFD_0, EXIF_TAG_MAKE);
    fields.model = read.Text(EXIF_IFD_0, EXIF_TAG_MODEL);
    if (const auto iso = read.Short(EXIF_IFD_EXIF, EXIF_TAG_ISO_SPEED_RATINGS); iso && *iso)
        fields.isoSpeed = std::to_string(*iso);
    if (const auto focal = read.PositiveRational(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH))
        fields.focalLength = OneDecimal(*focal);
    return fields;
}

int ExifOrientation(const ExifBlock& block)
{
    return ReadExif(block).orientation;
}
