#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Assets.h"

namespace engine {

enum class PictureFormat { Svg, Png };

// A picture from the content folder (SVG or PNG under assets/pictures): the file's bytes and its
// natural size, read without a video device. The renderer makes textures from it when it is
// drawn: SVG at the size it is drawn, PNG once.
struct Picture {
    std::string path;  // content path
    PictureFormat format = PictureFormat::Png;
    Vec2 naturalSize;  // pixels: SVG width/height (or viewBox), PNG header
    std::vector<unsigned char> bytes;
};
using PictureRef = AssetRef<Picture>;

// Checks the bytes of a picture file and reads its natural size. Throws ContentError naming the
// content path.
Picture ParsePicture(std::string contentPath, std::vector<unsigned char> bytes);
// Reads a picture file. Throws ContentError naming the content path.
std::shared_ptr<Picture> ReadPictureFile(const std::string& fullPath,
                                         const std::string& contentPath);

}  // namespace engine
