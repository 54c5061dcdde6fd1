/*
 * Keeps rasterised pictures in a folder, compressed, so that the pixels can be read back rather
 * than drawn again. Load and Store both derive the file name from RasterKey, a hash of the
 * picture's bytes, the size and the SDL_image version, so a change in one of them leads to another
 * entry. Load reads on the calling thread and returns null for whatever does not fit; Store copies
 * the pixels and queues them for Writer, whose thread compresses, writes and trims. Load can
 * therefore miss an entry just stored until the writer is done, which Flush waits for.
 */
#include "engine/render/detail/RasterCache.h"

#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// The start of every entry, as written to the file. Outside the anonymous namespace because the
// writer's queued jobs (a member type of RasterCache) carry one.
struct RasterHeader {
    // Written and read as raw memory, 40 bytes without gaps; a change of the fields needs another
    // kRasterMagic, or old entries would be misread.
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint32_t format;
    uint32_t compressedBytes;
    uint64_t key;
    uint64_t pictureBytes;
};

namespace {

namespace fs = std::filesystem;

// A file of another layout is never read as pixels.
constexpr char kRasterMagic[8] = {'H', 'R', 'R', 'A', 'S', 'T', '1', '\n'};
// Temporary files end otherwise, as in 0123.raster.tmp42-0, so RasterTrimFolder passes over them.
constexpr const char* kRasterSuffix = ".raster";

struct RasterFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using RasterFile = std::unique_ptr<std::FILE, RasterFileCloser>;

// FNV-1a, 64 bits, over the picture's bytes and what the pixels depend on besides them.
uint64_t RasterKey(const Picture& picture, int width, int height) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    auto add = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
        }
    };
    const SDL_version* rasteriser = IMG_Linked_Version();
    const uint32_t numbers[] = {static_cast<uint32_t>(width),
                                static_cast<uint32_t>(height),
                                rasteriser->major,
                                rasteriser->minor,
                                rasteriser->patch,
                                static_cast<uint32_t>(picture.bytes.size())};
    add(numbers, sizeof numbers);
    add(picture.bytes.data(), picture.bytes.size());
    return hash;
}

// Lets the entries used least recently go until the folder holds at most maxBytes.
void RasterTrimFolder(const fs::path& folder, int64_t maxBytes) {
    struct Entry {
        fs::file_time_type used;
        int64_t bytes;
        fs::path path;
    };
    std::vector<Entry> entries;
    int64_t total = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != kRasterSuffix || !it->is_regular_file(ec)) {
            continue;
        }
        const auto bytes = static_cast<int64_t>(it->file_size(ec));
        const auto used = it->last_write_time(ec);
        if (!ec) {
            entries.push_back({used, bytes, it->path()});
            total += bytes;
        }
    }
    // Load renews the write time of what it reads, so this puts the entries unused the longest
    // first.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // With maxBytes 100 and entries of 60, 30 and 40 bytes, oldest first, the 60 goes and the
    // rest, 70, stays.
    for (const Entry& entry : entries) {
        if (total <= maxBytes) {
            break;
        }
        fs::remove(entry.path, ec);
        total -= entry.bytes;
    }
}

// Compresses the pixels (rows packed, 4 bytes a pixel) and writes them through a temporary file
// renamed into place, so a reader never sees half an entry.
void RasterWriteEntry(const std::string& path, RasterHeader header,
                      const std::vector<unsigned char>& pixels) {
    uLongf compressed = compressBound(static_cast<uLong>(pixels.size()));
    std::vector<unsigned char> data(compressed);
    if (compress2(data.data(), &compressed, pixels.data(), static_cast<uLong>(pixels.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return;
    }
    header.compressedBytes = static_cast<uint32_t>(compressed);
    // Process id and serial keep the names apart when several processes or writers store the same
    // entry at once.
    static std::atomic<int> serial{0};
    const std::string temporary =
        path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    std::error_code ec;
    {
        RasterFile out(std::fopen(temporary.c_str(), "wb"));
        if (!out) {
            return;
        }
        const bool written = std::fwrite(&header, sizeof header, 1, out.get()) == 1 &&
                             std::fwrite(data.data(), 1, compressed, out.get()) == compressed &&
                             std::fclose(out.release()) == 0;
        if (!written) {
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
    }
}

}  // namespace

// Writes the entries handed to it in order, trimming the folder whenever it runs out of work.
struct RasterCache::Writer {
    // Owns its pixels, so the surface they came from may change or go while the job waits.
    struct Job {
        std::string path;
        RasterHeader header;
        std::vector<unsigned char> pixels;
    };

    Writer(std::string folder, int64_t maxFolderBytes)
        : folder(std::move(folder)), maxFolderBytes(maxFolderBytes), thread([this] { Run(); }) {}
    // Ends once the queued jobs are dealt with, as Run returns only with an empty queue. stopping
    // is set under the mutex, or Run could test it, miss the change and then sleep through the
    // notice.
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        // All are woken, because Run and WaitIdle wait on the same condition variable and a single
        // notice might reach the wrong one.
        changed.notify_all();
    }
    // An empty queue is not enough: the last job has left it while its file is still being
    // written, and busy covers that and the trimming.
    void WaitIdle() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return jobs.empty() && !busy; });
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) {
                return;  // stopping, with nothing left to write
            }
            Job job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            // The lock is off during the file work, so Add does not wait for the disk.
            lock.unlock();
            RasterWriteEntry(job.path, job.header, job.pixels);
            lock.lock();
            // While jobs are waiting the folder is not scanned, so it may exceed maxFolderBytes
            // until the queue is empty.
            if (jobs.empty()) {
                lock.unlock();
                RasterTrimFolder(folder, maxFolderBytes);
                lock.lock();
            }
            busy = false;
            changed.notify_all();
        }
    }

    const std::string folder;
    const int64_t maxFolderBytes;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    std::thread thread;  // last: starts once everything above is set up
};

RasterCache::RasterCache(std::string folder, int64_t maxFolderBytes)
    : folder_(std::move(folder)), maxFolderBytes_(maxFolderBytes) {
    if (!folder_.empty()) {
        std::error_code ec;
        // A failure raises no error here: opening files in the folder then fails, and Load finds
        // nothing.
        fs::create_directories(folder_, ec);
    }
}

RasterCache::~RasterCache() = default;  // the writer finishes what it was given

void RasterCache::Flush() {
    if (writer_) {
        writer_->WaitIdle();
    }
}

bool RasterCache::WorthKeeping(int width, int height) {
    // Widened first, since 50000 by 50000 is 2.5 billion and passes the range of a 32-bit int.
    return static_cast<int64_t>(width) * height >= kSmallestKeptPixels;
}

std::string RasterCache::EntryPath(const Picture& picture, int width, int height) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(RasterKey(picture, width, height)));
    return (fs::path(folder_) / (std::string(name) + kRasterSuffix)).string();
}

SurfacePtr RasterCache::Load(const Picture& picture, int width, int height) {
    if (!enabled() || !WorthKeeping(width, height)) {
        return nullptr;
    }
    const std::string path = EntryPath(picture, width, height);
    RasterFile in(std::fopen(path.c_str(), "rb"));
    RasterHeader header{};
    // The order matters: the fields count only after a full read with the right magic, and the
    // sides are bounded before they size the surface. Formats with a FOURCC are refused, as the
    // data is plain 4-byte pixels.
    if (!in || std::fread(&header, sizeof header, 1, in.get()) != 1 ||
        std::memcmp(header.magic, kRasterMagic, sizeof kRasterMagic) != 0 || header.width == 0 ||
        header.height == 0 || header.width > kLargestSide || header.height > kLargestSide ||
        header.key != RasterKey(picture, width, height) ||
        header.pictureBytes != picture.bytes.size() || SDL_BYTESPERPIXEL(header.format) != 4 ||
        SDL_ISPIXELFORMAT_FOURCC(header.format)) {
        return nullptr;
    }
    std::vector<unsigned char> data(header.compressedBytes);
    if (std::fread(data.data(), 1, data.size(), in.get()) != data.size() ||
        std::fgetc(in.get()) != EOF) {
        return nullptr;
    }
    const auto w = static_cast<int>(header.width);
    const auto h = static_cast<int>(header.height);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, header.format));
    // uncompress fills the surface in one go with packed rows, so padding at the row ends would
    // shift the picture.
    if (!surface || surface->pitch != w * 4) {
        return nullptr;
    }
    const uLongf expected = static_cast<uLongf>(w) * static_cast<uLongf>(h) * 4;
    uLongf unpacked = expected;
    if (uncompress(static_cast<Bytef*>(surface->pixels), &unpacked, data.data(),
                   static_cast<uLong>(data.size())) != Z_OK ||
        unpacked != expected) {
        return nullptr;
    }
    // Used now: the last to go when the folder is trimmed.
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    ++loadCount_;
    return surface;
}

void RasterCache::Store(const Picture& picture, int width, int height, const SDL_Surface& pixels) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads would write on the frame (and cannot start the writer).
    return;
#endif
    if (!enabled() || !WorthKeeping(width, height) || pixels.format->BytesPerPixel != 4 ||
        SDL_MUSTLOCK(&pixels)) {
        return;
    }
    RasterHeader header{};
    std::memcpy(header.magic, kRasterMagic, sizeof kRasterMagic);
    // The surface's own size, which Load gives the surface it makes; the key is taken from the
    // width and height asked for.
    header.width = static_cast<uint32_t>(pixels.w);
    header.height = static_cast<uint32_t>(pixels.h);
    header.format = pixels.format->format;
    header.key = RasterKey(picture, width, height);
    header.pictureBytes = picture.bytes.size();
    const size_t rowBytes = static_cast<size_t>(pixels.w) * 4;
    std::vector<unsigned char> packed(rowBytes * static_cast<size_t>(pixels.h));
    for (int y = 0; y < pixels.h; ++y) {
        // Leaves out the padding: with w 100 and a pitch of 448, 400 bytes of each row are kept.
        std::memcpy(packed.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const unsigned char*>(pixels.pixels) +
                        static_cast<ptrdiff_t>(y) * pixels.pitch,
                    rowBytes);
    }
    // Started with the first entry to store, so a cache that only loads has no thread.
    if (!writer_) {
        try {
            writer_ = std::make_unique<Writer>(folder_, maxFolderBytes_);
        } catch (const std::system_error&) {
            folder_.clear();  // no threads here (a browser build without them): nothing is kept
            return;
        }
    }
    writer_->Add({EntryPath(picture, width, height), header, std::move(packed)});
    // Counts entries handed over, whether or not the file gets written.
    ++storeCount_;
}

}  // namespace engine
