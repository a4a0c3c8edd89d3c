// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegLibrary.h"

#include "platform/Exception.h"


namespace {

[[noreturn]] void JumpBack(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(common->err)->jump, 1);
}

// Warnings (level -1) about damaged data are ignored: decoding goes on with what the library
// makes of the data.
void IgnoreMessage(j_common_ptr, int) {}

void OutputNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InitJpegErrors(JpegErrorManager& manager)
{
    jpeg_error_mgr* errors = jpeg_std_error(&manager.library);
    errors->error_exit = JumpBack;
    errors->emit_message = IgnoreMessage;
    errors->output_message = OutputNothing;
    return errors;
}

std::string JpegErrorText(int messageCode)
{
    return "JPEG error #" + std::to_string(messageCode);
}
