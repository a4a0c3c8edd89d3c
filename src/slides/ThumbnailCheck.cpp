// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailCheck.h"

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

// Decodes the whole picture at 1/8 of its size (every coefficient is still read) into row, which
// holds one output row of up to 88 pixels. False on a fatal error, or on a picture too large to be
// a thumbnail. Behind setjmp: nothing with a destructor may live here.
bool ReadWithLibrary(Checker* checker, const std::string* bytes, const std::string* marker, unsigned char* row)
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
    const bool fits = marked && info.image_width >= 1 && info.image_height >= 1 &&
                      info.image_width <= thumbnailsize::Box && info.image_height <= thumbnailsize::Box;
    if (fits) {
        info.scale_num = 1;
        info.scale_denom = 8;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[] = {row};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return fits;
}

}  // namespace

bool IsWholeThumbnail(const std::string& bytes, const std::string& marker)
{
    // Every JPEG the cache writes ends with the end-of-picture marker.
    if (bytes.size() < 4 || !bytes.ends_with("\xFF\xD9")) return false;
    Checker checker{};
    checker.info.err = InitJpegErrors(checker.errors);
    checker.errors.library.emit_message = CountWarnings;
    std::vector<unsigned char> row(thumbnailsize::Box * 4);
    return ReadWithLibrary(&checker, &bytes, &marker, row.data()) && checker.errors.library.num_warnings == 0;
}

}  // namespace thumbnailcheck
