// OffscreenImage's PNG files on Windows, with WIC's PNG encoder and decoder; alpha is premultiplied and
// undone by the offscreen image's rule, so a picture reads the same on both systems.
#include "../../../offscreen/offscreen_image.h"
#include "../../../offscreen/premultiplied_alpha.h"
#include "com_ptr.h"
#include "direct2d_factories.h"
#include "wide_string.h"

#include <wincodec.h>

#include <algorithm>
#include <vector>

namespace VSTGUI
{

namespace
{
using Direct2D::ComPtr;
} // namespace

// Decodes the first frame of the file, has WIC convert it to 32-bit BGRA with straight alpha
// whatever its stored format, and copies it into a new image, whose words are then premultiplied
// in place. writePng goes the opposite way through a straight-alpha copy. Either one reports a
// failed WIC step through its return value, as an empty optional or false.
std::optional<OffscreenImage> OffscreenImage::readPng(const std::string& path)
{
    IWICImagingFactory* wic = Direct2D::wicFactory();
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // The order matters: each step uses an object or size that the one before it produced, and the
    // chain stops at the first failure. An empty picture is refused before an image is made for
    // it.
    if (!wic ||
        FAILED(wic->CreateDecoderFromFilename(Direct2D::widen(path).c_str(), nullptr, GENERIC_READ,
                                              WICDecodeMetadataCacheOnDemand, decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0 || FAILED(wic->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0., WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    OffscreenImage image(static_cast<int32_t>(width), static_cast<int32_t>(height));
    const UINT stride = static_cast<UINT>(image.getStride());
    // The null rectangle means the whole picture; the conversion itself happens during this copy.
    if (FAILED(
            converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(image.pixels()))))
        return std::nullopt;
    std::transform(image.data.begin(), image.data.end(), image.data.begin(), premultiply);
    return image;
}

bool OffscreenImage::writePng(const std::string& path) const
{
    IWICImagingFactory* wic = Direct2D::wicFactory();
    // The image's own pixels must stay premultiplied, so alpha is undone in a separate buffer.
    std::vector<uint32_t> straight(data.size());
    std::transform(data.begin(), data.end(), straight.begin(), unpremultiply);
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // SetPixelFormat may replace this with the nearest format the encoder supports. It is compared
    // afterwards, because the buffer's bytes would be wrong for any other layout.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(getStride());
    const UINT rows = static_cast<UINT>(height);
    // WIC requires this order: the frame is initialized before its size and format are set, both
    // come before the pixels, and the frame is committed before the encoder.
    return wic && SUCCEEDED(wic->CreateStream(stream.put())) &&
           SUCCEEDED(stream->InitializeFromFilename(Direct2D::widen(path).c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) &&
           SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.put(), nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(static_cast<UINT>(width), rows)) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
           SUCCEEDED(
               frame->WritePixels(rows, stride, stride * rows, reinterpret_cast<BYTE*>(straight.data()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace VSTGUI
