// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/DcOnlyStream.h"

#include "imaging/JpegLibrary.h"
#include "imaging/ProgressiveDcScans.h"

namespace {

bool OnePixelBlocks(const jpeg_component_info& component)
{
#if JPEG_LIB_VERSION >= 70
    return component.DCT_h_scaled_size == 1 && component.DCT_v_scaled_size == 1;
#else
    return component.DCT_scaled_size == 1;
#endif
}

// The components whose blocks a decode at 1/scale makes single pixels of, when the data is a
// progressive JPEG whose header libjpeg reads; otherwise none. Behind setjmp: nothing with a
// destructor may live here.
dcscans::ComponentSet DcOnlyComponents(JpegDecompressor* probe, const std::string* jpeg, int scale)
{
    if (setjmp(probe->errors.jump)) {
        jpeg_destroy_decompress(&probe->info);
        return 0;
    }
    jpeg_decompress_struct& info = probe->info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg->data()), jpeg->size());
    jpeg_read_header(&info, TRUE);
    dcscans::ComponentSet components = 0;
    if (info.progressive_mode) {
        info.scale_num = 1;
        info.scale_denom = static_cast<unsigned>(scale);
        jpeg_calc_output_dimensions(&info);
        for (int c = 0; c < info.num_components && c < dcscans::MaxComponents; ++c)
            if (OnePixelBlocks(info.comp_info[c])) components |= dcscans::ComponentSet{1} << c;
    }
    jpeg_destroy_decompress(&info);
    return components;
}

}  // namespace

std::optional<std::string> DcOnlyStream(const std::string& jpeg, int scale)
{
    JpegDecompressor probe;
    const dcscans::ComponentSet components = DcOnlyComponents(&probe, &jpeg, scale);
    if (components == 0) return std::nullopt;
    return dcscans::WithoutAcScans(jpeg, components);
}
