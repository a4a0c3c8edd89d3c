#include "imaging/JpegHeader.h"

#include "imaging/JpegLibrary.h"
#include "platform/Exception.h"

#include <sys/stat.h>
#include <cstdio>
#include <memory>

namespace {

struct Reader {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
};

// false on a fatal library error. Behind setjmp: nothing with a destructor may live here.
bool ReadWithLibrary(Reader* reader, std::FILE* file, JpegHeader* header)
{
    if (setjmp(reader->errors.jump)) {
        jpeg_destroy_decompress(&reader->info);
        return false;
    }
    jpeg_create_decompress(&reader->info);
    jpeg_stdio_src(&reader->info, file);
    jpeg_read_header(&reader->info, TRUE);
    header->width = static_cast<int>(reader->info.image_width);
    header->height = static_cast<int>(reader->info.image_height);
    header->grayscale = reader->info.jpeg_color_space == JCS_GRAYSCALE;
    jpeg_destroy_decompress(&reader->info);
    return true;
}

}  // namespace

JpegHeader ReadJpegHeader(const std::string& fileName)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    struct stat status {};
    // A folder opens for reading too, but holds no bytes to read.
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        throw Exception("Error Opening File " + fileName + "!");
    Reader reader{};
    reader.info.err = InitJpegErrors(reader.errors);
    JpegHeader header;
    if (!ReadWithLibrary(&reader, file.get(), &header)) throw Exception(JpegErrorText(reader.errors.library.msg_code));
    return header;
}
