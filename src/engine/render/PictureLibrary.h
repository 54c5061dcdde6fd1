#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"

namespace engine {

class Assets;

// Pictures named by content path at draw time (the attachments of figures), loaded through the
// content once each; a picture that cannot be loaded is reported once and drawn as nothing.
class PictureLibrary {
  public:
    const Picture* Find(Assets& assets, std::string_view path);

  private:
    // Looked up by view so that drawing does not allocate.
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> pictures_;
};

}  // namespace engine
