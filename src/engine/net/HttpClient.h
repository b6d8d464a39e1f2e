/// Sends HTTP requests on a background thread and hands each response back through the main
/// thread's queue, so completions run in the frame that drains it.
#pragma once

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    using RequestId = uint64_t;

    explicit HttpClient(MainThreadQueue& completions = MainThreadQueue::Main());
    /// Abandons requests still in flight; their completions are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The client of the whole program.
    static HttpClient& Shared();

    /// Starts the request and returns at once. The completion always comes later, through the
    /// queue, also for a request refused before sending (status 0 and an error).
    RequestId Send(HttpRequest request, Completion completion);
    /// Stops a request; its completion is not called. Unknown or finished ids are ignored.
    void Cancel(RequestId id);

    /// Blocks until no request is in flight and every completion has been posted: how a test waits
    /// without sleeping.
    void WaitIdle();
    size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Engine
