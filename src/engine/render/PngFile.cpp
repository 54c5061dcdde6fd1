/*
 * Writes an SDL surface as an RGBA PNG file, with zlib for the compression and checksums.
 * WritePngFile brings the surface to ARGB8888 if needed, PngDeflateRows turns its rows into one
 * compressed stream, and PngPutChunk wraps header, data and end mark. The whole file is built in
 * memory before the target is opened, so a failed conversion or compression leaves what is at path
 * untouched.
 */
#include "engine/render/detail/PngFile.h"

#include <zlib.h>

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
    // The CRC starts here, leaving out the length in front. For IEND, which has no data, it covers
    // the four type bytes alone.
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PngPutBigEndian(out, static_cast<uint32_t>(crc));
}

// The image data: each row a filter byte (0, none) and its pixels as R, G, B, A, deflated. The
// output grows as it comes (a buffer of the worst case would touch megabytes never used).
bool PngDeflateRows(const SDL_Surface& argb, std::vector<unsigned char>& idat) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(argb.w) * 4 + 1;
    // The first byte stays 0 for each row, as only the bytes from 1 on are overwritten. A row 3
    // pixels wide takes 13 bytes.
    std::vector<unsigned char> row(rowBytes, 0);
    std::vector<unsigned char> out(64 * 1024);
    int result = Z_OK;
    for (int y = 0; y < argb.h && result != Z_STREAM_ERROR; ++y) {
        const auto* pixels =
            static_cast<const unsigned char*>(argb.pixels) + static_cast<ptrdiff_t>(y) * argb.pitch;
        for (int x = 0; x < argb.w; ++x) {
            uint32_t p;
            // Read as one 32-bit value, so the shifts find the channels in either byte order:
            // 0x80FF4000 becomes FF 40 00 80.
            std::memcpy(&p, pixels + static_cast<ptrdiff_t>(x) * 4, 4);
            unsigned char* rgba = row.data() + 1 + static_cast<ptrdiff_t>(x) * 4;
            rgba[0] = static_cast<unsigned char>(p >> 16);
            rgba[1] = static_cast<unsigned char>(p >> 8);
            rgba[2] = static_cast<unsigned char>(p);
            rgba[3] = static_cast<unsigned char>(p >> 24);
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        // Only the last row finishes the stream. A surface without rows does not get here, and the
        // function returns false.
        const int flush = y + 1 == argb.h ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, flush);
            idat.insert(idat.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0 && result != Z_STREAM_ERROR);
    }
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

void PngSetError(std::string* error, std::string what) {
    if (error != nullptr) {
        *error = std::move(what);
    }
}

}  // namespace

bool WritePngFile(SDL_Surface& surface, const std::string& path, std::string* error) {
    // Frames read back are ARGB8888 already; anything else is converted first.
    SurfacePtr converted;
    const SDL_Surface* argb = &surface;
    // A surface that must be locked takes this way too, since the rows are read without a lock.
    // converted keeps the copy alive while argb points to it.
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            PngSetError(error, std::string("cannot read the pixels: ") + SDL_GetError());
            return false;
        }
        argb = converted.get();
    }
    std::vector<unsigned char> idat;
    if (!PngDeflateRows(*argb, idat)) {
        PngSetError(error, "cannot compress the pixels");
        return false;
    }
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature 8, three chunks with 12 bytes of framing each and 13 bytes of header data make 57,
    // so 64 beyond the data is enough.
    file.reserve(idat.size() + 64);
    std::vector<unsigned char> header;
    PngPutBigEndian(header, static_cast<uint32_t>(argb->w));
    PngPutBigEndian(header, static_cast<uint32_t>(argb->h));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PngPutChunk(file, "IHDR", header.data(), header.size());
    PngPutChunk(file, "IDAT", idat.data(), idat.size());
    PngPutChunk(file, "IEND", nullptr, 0);

    PngFileHandle out(std::fopen(path.c_str(), "wb"));
    // release gives the file to fclose, so that the handle does not close it again; the result
    // counts, because buffered bytes may fail to be written only then.
    if (!out || std::fwrite(file.data(), 1, file.size(), out.get()) != file.size() ||
        std::fclose(out.release()) != 0) {
        PngSetError(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
