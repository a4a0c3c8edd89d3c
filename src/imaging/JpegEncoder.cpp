// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegEncoder.h"

#include "imaging/JpegLibrary.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QtGlobal>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// libjpeg's output goes into a malloc'd block that grows by doubling; the caller frees it.
struct MemoryDestination {
    jpeg_destination_mgr library;  // first, so libjpeg's pointer to it is one to the whole
    unsigned char* data = nullptr;
    // Zero with a null data is the state before the first Grow, where realloc acts as malloc.
    size_t capacity = 0;
};

// Makes the block capacity bytes large; on failure the block is kept and libjpeg fails.
void Grow(j_compress_ptr info, size_t capacity)
{
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    auto* data = static_cast<unsigned char*>(std::realloc(destination->data, capacity));
    if (data == nullptr) {
        // error_exit must not return: it leaves by the jump to EncodeWithLibrary's setjmp, so the
        // lines below never see a null block.
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    }
    // The block may have moved, so the write position is carried over as an offset from the old
    // start, taken before data is replaced.
    destination->library.next_output_byte = data + (destination->library.next_output_byte - destination->data);
    // Only the added bytes become free: a full block of 65536 bytes grown to 131072 gains 65536.
    destination->library.free_in_buffer += capacity - destination->capacity;
    destination->data = data;
    destination->capacity = capacity;
}

void StartBlock(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    destination->library.next_output_byte = destination->data;
    destination->library.free_in_buffer = destination->capacity;
    Grow(info, 64 * 1024);
}

// Called when the block is full (free_in_buffer 0), whatever free_in_buffer says.
boolean GrowFullBlock(j_compress_ptr info)
{
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    // libjpeg's entropy coder works on its own copies of these two fields, so they may be stale
    // here; the true state is a block filled to its end.
    destination->library.next_output_byte = destination->data + destination->capacity;
    destination->library.free_in_buffer = 0;
    Grow(info, destination->capacity * 2);
    return TRUE;
}

// Nothing to flush: the bytes are already in the block, and EncodeJpeg works out their count from
// free_in_buffer.
void EndBlock(j_compress_ptr) {}

// Lives in EncodeJpeg's frame, so the block and the error code are still there after a jump out of
// libjpeg.
struct Encoder {
    jpeg_compress_struct info;
    JpegErrorManager errors;
    MemoryDestination destination;
};

// false on a fatal library error. Behind setjmp: nothing with a destructor may live here.
bool EncodeWithLibrary(Encoder* encoder, const QImage* bitmap, int quality, const std::string* comment)
{
    if (setjmp(encoder->errors.jump)) {
        // Frees libjpeg's own memory only; the output block stays with destination.data for
        // EncodeJpeg to free.
        jpeg_destroy_compress(&encoder->info);
        return false;
    }
    jpeg_compress_struct& info = encoder->info;
    jpeg_create_compress(&info);
    encoder->destination.library.init_destination = StartBlock;
    encoder->destination.library.empty_output_buffer = GrowFullBlock;
    encoder->destination.library.term_destination = EndBlock;
    info.dest = &encoder->destination.library;

    const bool grayscale = bitmap->format() == QImage::Format_Grayscale8;
    info.image_width = static_cast<JDIMENSION>(bitmap->width());
    info.image_height = static_cast<JDIMENSION>(bitmap->height());
    info.input_components = grayscale ? 1 : 4;
    info.in_color_space = grayscale ? JCS_GRAYSCALE : QImageColourSpace;
    // The defaults depend on in_color_space, so it is set first; they also reset the quantization
    // tables, so the quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
    if (!comment->empty())
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(comment->data()),
                          static_cast<unsigned>(comment->size()));
    while (info.next_scanline < info.image_height) {
        // libjpeg reads the rows and never writes them.
        JSAMPROW row = const_cast<uchar*>(bitmap->constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out the last buffered data and the end marker, so free_in_buffer is final only after
    // this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::string EncodeJpeg(const QImage& bitmap, int quality, const std::string& comment)
{
    // Checked apart, so that a null image after the conversion below can only mean that memory ran
    // out.
    if (bitmap.isNull()) throw Exception("Cannot write an empty picture as JPEG");
    const QImage pixels = bitmap.format() == QImage::Format_Grayscale8 || bitmap.format() == QImage::Format_RGB32
                              ? bitmap
                              : bitmap.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) throw std::bad_alloc();
    Encoder encoder{};
    encoder.info.err = InitJpegErrors(encoder.errors);
    // A segment's two-byte length counts itself, which leaves 65535 - 2 = 65533 bytes for the
    // text.
    if (comment.size() > MaxJpegCommentBytes) throw Exception("JPEG comment too long");
    const bool done = EncodeWithLibrary(&encoder, &pixels, quality, &comment);
    // Owns the block before either throw below, so a failed encode frees it too.
    const std::unique_ptr<unsigned char, decltype(&std::free)> block(encoder.destination.data, &std::free);
    if (!done) {
        if (encoder.errors.library.msg_code == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
        throw Exception(JpegErrorText(encoder.errors.library.msg_code));
    }
    // With 131072 bytes of capacity and 31072 still free, the JPEG is 100000 bytes long.
    const size_t size = encoder.destination.capacity - encoder.destination.library.free_in_buffer;
    return std::string(reinterpret_cast<const char*>(block.get()), size);
}

void SaveJpegFile(const QImage& bitmap, const std::string& fileName, int quality, const std::string& comment)
{
    std::string data;
    try {
        data = EncodeJpeg(bitmap, quality, comment);
    } catch (const std::bad_alloc&) {
        throw Exception("Not enough memory to write " + fileName);
    }
    // Reached only with a complete JPEG in data, so a failed encode never touches the file.
    paths::WriteFileAtomically(fileName, data);
}
