// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailCheck.h"

#include "imaging/JpegImage.h"
#include "imaging/JpegLibrary.h"
#include "slides/ThumbnailSize.h"

#include <cstring>
#include <vector>

namespace thumbnailcheck {

namespace {

// The loaders go on past damaged data; here every warning counts.
void CountWarnings(j_common_ptr common, int level)
{
    if (level < 0) ++common->err->num_warnings;
}

struct Checker {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
};

// What the checked decode gave. Pixels are only kept when asked for, in rows of Box * 4 bytes.
struct Checked {
    bool fits = false;
    bool inks = false;  // CMYK or YCCK: its pixels are left to TJPEGImage
    bool grayscale = false;
    int width = 0;
    int height = 0;
};

// Decodes the whole picture (every coefficient is read) and tells whether it is a marked picture
// of thumbnail size. Without pixels it decodes at 1/8 into one row of up to 88 pixels; with them
// at full size, each row into its place in pixels, which holds Box rows of Box * 4 bytes. False on
// a fatal error. Behind setjmp: nothing with a destructor may live here.
bool ReadWithLibrary(Checker* checker, const std::string* bytes, const std::string* marker, unsigned char* row,
                     unsigned char* pixels, Checked* checked)
{
    jpeg_decompress_struct& info = checker->info;
    if (setjmp(checker->errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const jpeg_saved_marker_ptr comment = info.marker_list;
    const bool marked = comment != nullptr && comment->data_length == marker->size() &&
                        std::memcmp(comment->data, marker->data(), marker->size()) == 0;
    checked->fits = marked && info.image_width >= 1 && info.image_height >= 1 &&
                    info.image_width <= thumbnailsize::Box && info.image_height <= thumbnailsize::Box;
    checked->grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    checked->inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Four inks are only checked here, at 1/8; TJPEGImage then turns them into colours.
    unsigned char* const out = checked->inks ? nullptr : pixels;
    if (checked->fits) {
        info.scale_num = 1;
        info.scale_denom = out != nullptr ? 1 : 8;
        if (out != nullptr) {
            info.out_color_space = checked->grayscale ? JCS_GRAYSCALE : QImageColourSpace;
            info.dct_method = JDCT_ISLOW;
        }
        jpeg_start_decompress(&info);
        checked->width = int(info.output_width);
        checked->height = int(info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[] = {out != nullptr ? out + info.output_scanline * thumbnailsize::Box * 4 : row};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return checked->fits;
}

// The check, and with pixels the picture too.
bool Check(const std::string& bytes, const std::string& marker, unsigned char* pixels, Checked& checked)
{
    // Every JPEG the cache writes ends with the end-of-picture marker.
    if (bytes.size() < 4 || !bytes.ends_with("\xFF\xD9")) return false;
    Checker checker{};
    checker.info.err = InitJpegErrors(checker.errors);
    checker.errors.library.emit_message = CountWarnings;
    std::vector<unsigned char> row(thumbnailsize::Box * 4);
    return ReadWithLibrary(&checker, &bytes, &marker, row.data(), pixels, &checked) &&
           checker.errors.library.num_warnings == 0;
}

}  // namespace

bool IsWholeThumbnail(const std::string& bytes, const std::string& marker)
{
    Checked checked;
    return Check(bytes, marker, nullptr, checked);
}

QImage WholeThumbnail(const std::string& bytes, const std::string& marker)
{
    std::vector<unsigned char> pixels(thumbnailsize::Box * thumbnailsize::Box * 4);
    Checked checked;
    if (!Check(bytes, marker, pixels.data(), checked)) return {};
    if (checked.inks) {
        TJPEGImage jpeg;
        jpeg.LoadFromMemory(std::string(bytes));
        return jpeg.Bitmap();
    }
    const QImage::Format format = checked.grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    return QImage(pixels.data(), checked.width, checked.height, thumbnailsize::Box * 4, format).copy();
}

}  // namespace thumbnailcheck
