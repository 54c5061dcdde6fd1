#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Picture.h"

namespace engine {

class Assets;

// Pictures named by content path at draw time (the attachments of figures), loaded through the
// content once each; a picture that cannot be loaded is reported once and drawn as nothing.
class PictureLibrary {
  public:
    const Picture* Find(Assets& assets, std::string_view path);

  private:
    std::unordered_map<std::string, std::shared_ptr<Picture>> pictures_;
};

}  // namespace engine
