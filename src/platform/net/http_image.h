#pragma once
// GET of an image into a texture: the download is capped by the request, the decoding (with its
// own pixel limits) runs on the HTTP worker, and the texture is handed over on the main thread.
#include <functional>
#include <string>

#include "platform/net/http_client.h"
#include "platform/render/image_decode.h"
#include "platform/render/texture.h"

namespace eng {

// texture is null on any failure; the response then says why (an undecodable image is reported
// as a network error whose errorText names the cause).
using ImageCallback = std::function<void(const HttpResponse& response, TexturePtr texture)>;

[[nodiscard]] HttpHandle SendImageRequest(HttpClient& client, HttpRequest request, ImageLimits limits,
                                          ImageCallback callback);

}  // namespace eng
