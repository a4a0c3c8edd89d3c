#pragma once

// libjpeg's API and the error handling every use of it shares. A fatal error jumps back to the
// setjmp of the function that drives the library, so that function may hold nothing with a
// destructor; warnings and trace messages are dropped.

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr library;  // first, so libjpeg's pointer to it is one to the whole
    std::jmp_buf jump;
};

// Sets the manager up; the result goes into the library structure's err field.
jpeg_error_mgr* InitJpegErrors(JpegErrorManager& manager);

// The text of a fatal libjpeg error: "JPEG error #<message code>".
std::string JpegErrorText(int messageCode);

// Most memory libjpeg may take for its own buffers of one picture (a progressive or huge file asks
// for the coefficients of the whole picture at once); beyond it the library fails with an error.
constexpr long JpegLibraryMemoryLimit = 1L << 30;
