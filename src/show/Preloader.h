// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Exif.h"

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Reads the picture a show is to show next on a thread of its own, so that neither a key nor the
// show's timer waits while it is read. The thread only reads: it loads, fits and, when asked,
// resamples with a fitted loader of its own, and hands the finished picture to the thread that
// asked, which alone shows it. One picture at a time: a new request replaces the one before, whose
// read, when under way, ends unseen.
class TPreloader : public QObject {
    Q_OBJECT
public:
    struct Request {
        std::string path;
        int boxWidth = 0;  // the box the picture is fitted to, as the show's loader has it
        int boxHeight = 0;
        bool enlarge = true;
        bool resample = false;
        bool autoRotate = true;
        bool readCameraData = false;  // the result carries the picture's camera data
    };

    TPreloader();
    ~TPreloader() override;  // waits for a read under way

    // Reads the request's picture after the read under way, if any. Asking again for the picture
    // asked for last changes nothing.
    void Preload(const Request& request);
    // The picture read for path. While path is being read, waits for it: it is the picture wanted.
    // Nothing when path is not the one asked for, when its read has not begun (the caller reads it
    // sooner itself) or when it failed (the caller's own read then reports the file as it is now).
    // camera, when given, takes the picture's camera data (empty unless the request asked for it).
    std::optional<QImage> Take(const std::string& path, ExifFields* camera = nullptr);
    // The error of a finished read that failed and has not been taken; the read is then forgotten.
    std::exception_ptr TakeFailure();
    // Forgets what was asked for; a read under way ends unseen.
    void Forget();
    // A read is waiting to begin or under way.
    bool Reading() const;

signals:
    // A read asked for has finished, well or not (emitted on the thread that asked).
    void Finished();

private:
    struct Result {
        std::string path;
        QImage picture;
        std::exception_ptr error;
        ExifFields camera;
    };
    static Result Read(const Request& request);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Request> waiting_;       // asked for, not begun
    std::optional<std::string> underWay_;  // the path being read
    uint64_t underWayRequest_ = 0;         // the request it was read for
    std::optional<Result> finished_;       // read, not yet taken
    uint64_t request_ = 0;                 // counts requests, so a read asked for before the last ends unseen
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything above is set up
};
