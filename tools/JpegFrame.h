#pragma once

// JPEG data whose frame header claims another size: how a few kilobytes declare a picture of
// billions of pixels. The tests and the benchmarks build such files from small real ones.
#include <string>

namespace jpegframe {

// The data with its first frame header (baseline or progressive) set to width x height; the data
// unchanged when it has no such header.
inline std::string WithFrameSize(std::string jpeg, int width, int height)
{
    std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) frame = jpeg.find("\xff\xc2");
    if (frame == std::string::npos || frame + 9 > jpeg.size()) return jpeg;
    // Marker (2), length (2), precision (1), then height and width, most significant byte first.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

}  // namespace jpegframe
