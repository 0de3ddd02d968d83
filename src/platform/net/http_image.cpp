/*
 * Wraps Send so that the worker decodes the body into a pixel buffer and the later callback turns
 * that buffer into a texture.
 */
#include "platform/net/http_image.h"

#include <memory>

namespace eng {

HttpHandle SendImageRequest(HttpClient& client, HttpRequest request, ImageLimits limits, ImageCallback callback) {
  // Shared by both lambdas without its own lock: the worker is done with it before the job reaches
  // Poll.
  auto pixels = std::make_shared<PixelBuffer>();
  std::string name = request.url;
  auto decode = [pixels, limits](HttpResponse& response) {
    std::string error;
    if (!DecodeImage(response.body, limits, *pixels, error)) {
      response.error = HttpResponse::Error::Network;
      response.errorText = error;
      *pixels = {};
    }
    response.body.clear();
  };
  auto deliver = [pixels, name = std::move(name), callback = std::move(callback)](const HttpResponse& response) {
    TexturePtr texture;
    if (response.ok() && !pixels->empty()) texture = std::make_shared<Texture>(name, std::move(*pixels));
    callback(response, std::move(texture));
  };
  return client.Send(std::move(request), std::move(decode), std::move(deliver));
}

}  // namespace eng
