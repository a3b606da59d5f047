#pragma once
// The JPEG files of the screenshots, written from a device-independent
// bitmap (platform/image/jpeg_encoder.h).

#include "base/engine_string.h"
#include "base/types.h"
#include "platform/image/jpeg_encoder.h"

namespace Engine
{

// Writes the bitmap as a JPEG of the quality (0 to 100) to the full path,
// whatever its extension. The file replaces an earlier one only once it is
// complete, so a failure leaves nothing half-written; the path's folder
// must exist. 1 when the file was written; 0 with the reason in *_error
// otherwise: "Invalid input data" (quality, header, pixels, error text, empty
// path or an empty picture), "Invalid bitmap bit count", libjpeg's message,
// "Cannot open " or "Cannot write " followed by the path.
Int writeJpegFile(const Platform::sDibHeader* _header, const Byte* _bits, Int _quality,
                  const WString& _path, WString* _error);

}  // namespace Engine
