#include "engine/render/detail/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/detail/SdlHandles.h"

namespace engine {

namespace {

struct PngFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using PngFileHandle = std::unique_ptr<std::FILE, PngFileCloser>;

void PngPutBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// One chunk: length, type, data, and the CRC of type and data.
void PngPutChunk(std::vector<unsigned char>& out, std::string_view type, const unsigned char* data,
                 size_t size) {
    PngPutBigEndian(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PngPutBigEndian(out, static_cast<uint32_t>(crc));
}

// The image data: each row a filter byte (0, none) and its pixels as R, G, B, A, deflated.
bool PngDeflateRows(const SDL_Surface& rgba, std::vector<unsigned char>& idat) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(rgba.w) * 4 + 1;
    idat.resize(deflateBound(&stream, static_cast<uLong>(rowBytes * rgba.h)));
    stream.next_out = idat.data();
    stream.avail_out = static_cast<uInt>(idat.size());
    std::vector<unsigned char> row(rowBytes, 0);
    bool ok = true;
    for (int y = 0; y < rgba.h && ok; ++y) {
        const auto* pixels =
            static_cast<const unsigned char*>(rgba.pixels) + static_cast<ptrdiff_t>(y) * rgba.pitch;
        std::copy(pixels, pixels + rowBytes - 1, row.begin() + 1);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        ok = deflate(&stream, y + 1 == rgba.h ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR &&
             stream.avail_in == 0;
    }
    if (rgba.h == 0) {
        ok = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    }
    ok = ok && stream.avail_out > 0;
    idat.resize(stream.total_out);
    deflateEnd(&stream);
    return ok;
}

void PngSetError(std::string* error, std::string what) {
    if (error != nullptr) {
        *error = std::move(what);
    }
}

}  // namespace

bool WritePngFile(SDL_Surface& surface, const std::string& path, std::string* error) {
    // Bytes R, G, B, A in memory whatever the machine's byte order.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        PngSetError(error, std::string("cannot read the pixels: ") + SDL_GetError());
        return false;
    }
    std::vector<unsigned char> idat;
    if (!PngDeflateRows(*rgba, idat)) {
        PngSetError(error, "cannot compress the pixels");
        return false;
    }
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.reserve(idat.size() + 64);
    std::vector<unsigned char> header;
    PngPutBigEndian(header, static_cast<uint32_t>(rgba->w));
    PngPutBigEndian(header, static_cast<uint32_t>(rgba->h));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PngPutChunk(file, "IHDR", header.data(), header.size());
    PngPutChunk(file, "IDAT", idat.data(), idat.size());
    PngPutChunk(file, "IEND", nullptr, 0);

    PngFileHandle out(std::fopen(path.c_str(), "wb"));
    if (!out || std::fwrite(file.data(), 1, file.size(), out.get()) != file.size() ||
        std::fclose(out.release()) != 0) {
        PngSetError(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
