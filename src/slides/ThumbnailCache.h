// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/MemoryBudget.h"

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The thumbnail cache: small JPEG files under the user's cache folder, one a picture, made from
// the picture when missing or stale (see ThumbnailPath.h). Prefetch makes the thumbnails of a
// list on worker threads ahead of the tiles; ThumbnailFor, called on the user-interface thread as
// each tile is made, then finds them ready. What a tile gets, and every error it sees, is the same
// as without the workers: a worker that fails leaves nothing behind, so ThumbnailFor makes that
// thumbnail again itself and the error arises there, in list order. No two threads ever write
// one cache file.
class TThumbnailCache {
public:
    // cacheRoot: the folder holding "GLMcache", ending in "/" (normally paths::UserCacheFolder()).
    explicit TThumbnailCache(std::string cacheRoot);
    // Drops the queued work and waits for the pictures in hand.
    ~TThumbnailCache();
    TThumbnailCache(const TThumbnailCache&) = delete;
    TThumbnailCache& operator=(const TThumbnailCache&) = delete;

    const std::string& CacheRoot() const { return cacheRoot_; }

    // Thumbnails of JPEG and PNG pictures stand as their camera held them (on by default). Each
    // cache file names the rule it was made under, so changing it remakes thumbnails as they are
    // next asked for.
    void SetAutoRotate(bool autoRotate) { autoRotate_ = autoRotate; }
    bool AutoRotate() const { return autoRotate_; }

    // The cache file for the picture, made or refreshed first when needed; "" when the picture
    // does not exist or no thumbnail file can be had for it (the cache folder or file cannot be
    // written, a picture type the cache does not make, a picture too thin for one pixel), so the
    // tile draws from the picture itself. A picture that cannot be read throws its reader's error.
    std::string ThumbnailFor(const std::string& source);

    // Starts making the missing and stale thumbnails of the pictures on `threads` workers (0: one
    // per core), in the order given. Work queued by an earlier call is dropped. The memory the
    // process may still use is measured here and shared from then on: a picture waits while the
    // others hold what it needs, and one that needs more than all of it is made alone.
    void Prefetch(const std::vector<std::string>& sources, int threads = 0);
    // Drops the queued work (the list was closed or is read again); pictures in hand finish.
    void CancelPrefetch();

private:
    // What a file looked like when its thumbnail was checked or made.
    struct FileStamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The outcome of checking or making one thumbnail: the result and both files as they were.
    struct Outcome {
        bool autoRotate = true;  // the rule it was made under
        std::string thumbnail;
        std::optional<FileStamp> picture;
        std::optional<FileStamp> cacheFile;
    };
    enum class JobState { Queued, Running, Done };
    struct Job {
        std::string fullPath;
        JobState state = JobState::Queued;
        // Set when a worker succeeded; a failed worker leaves it empty.
        std::optional<Outcome> outcome;
    };

    // A regular file's stamp, or nothing when there is none.
    static std::optional<FileStamp> Stamp(const std::string& fileName);
    static FileStamp StampOf(const struct stat& info);
    // The whole rule for one picture. `known` is another thread's outcome for it, which stands
    // when neither file has changed since.
    static Outcome Resolve(const std::string& cacheRoot, TMemoryBudget& budget, const std::string& fullPath,
                           const std::string& cacheFile, bool autoRotate, const std::optional<Outcome>& known);
    void Work();
    void JoinWorkers();

    std::string cacheRoot_;
    std::atomic<bool> autoRotate_ = true;
    std::mutex lock_;
    std::condition_variable changed_;
    // By cache file name, so one thumbnail is made by one thread at a time.
    std::map<std::string, Job> jobs_;
    std::deque<std::string> queue_;
    std::vector<std::thread> workers_;
    // Shared by the workers and the tiles' own calls, so that pictures made side by side never
    // ask together for more than the process may have.
    TMemoryBudget budget_;
};
