/*
 * One worker thread drives all transfers of a client through a single curl multi handle. Send and
 * Cancel only file work under Mutex and wake that thread; TakeRequests collects it, Start hands a
 * transfer to curl, and OnHeader and OnBody fill the response while curl_multi_perform runs.
 * Complete turns curl's result into a status and error text. Finished, refused and cancelled
 * requests alike leave through Finish, which posts the completion before lowering the Pending
 * count that WaitIdle watches.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/Gzip.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <curl/curl.h>
#include <fmt/core.h>
#include <strings.h>

namespace Engine {

namespace {

// Owns what curl points into during a transfer: the request body, the error buffer and the header
// list. It lives on the heap, so those addresses stay valid while its unique_ptr moves from
// Incoming to Active.
struct Transfer {
    HttpClient::RequestId Id = 0;
    HttpRequest Request;
    HttpClient::Completion Completion;
    HttpResponse Response;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    char ErrorText[CURL_ERROR_SIZE] = {};
    std::string StatusLine;
    bool BodyTooLarge = false;

    // The handle must have left the multi handle before this runs.
    ~Transfer() {
        if (Headers) curl_slist_free_all(Headers);
        if (Easy) curl_easy_cleanup(Easy);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Body bytes arrive already decoded, so the limit counts decoded size. With a limit of 10 and
    // 8 bytes held, a chunk of 2 still fits, while one of 3 makes 11 and stops the transfer. The
    // flag lets Complete name the real reason.
    if (t->Response.Body.size() + n > t->Request.MaxResponseBytes) {
        t->BodyTooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->Response.Body.append(data, n);
    return n;
}

// Called by curl once for each header line, status lines included. "Content-Type: text/html\r\n"
// is stored as "Content-Type" and "text/html"; a line without a colon, such as the blank one
// ending the headers, is skipped. Returning less than n would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or "100 Continue"): keep only the last one's.
        t->Response.Headers.clear();
        t->StatusLine = line;
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t->Response.Headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return n;
}

bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() && ::strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    return starts("http://") || starts("https://");
}

} // namespace

// Mutex guards Incoming, Cancelled, Pending and NextId, which callers share with the worker. The
// queue behind Completions is held by reference and must outlive the client.
struct HttpClient::Impl {
    MainThreadQueue& Completions;
    CURLM* Multi = nullptr;
    std::thread Worker;

    mutable std::mutex Mutex;
    std::condition_variable Idle;
    std::deque<std::unique_ptr<Transfer>> Incoming;
    std::vector<RequestId> Cancelled;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> Active; // worker thread only
    size_t Pending = 0;                                              // queued or active, guarded by Mutex
    RequestId NextId = 1;
    std::atomic<bool> Stopping{false};

    explicit Impl(MainThreadQueue& completions) : Completions(completions) {
        // A function-local static, so curl's global set-up runs once per process however many
        // clients are made.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!initialised) Log::Error("HTTP: curl could not be initialised");
        Multi = curl_multi_init();
        // Started last, when Multi and the members declared after Worker are ready for Run to use.
        Worker = std::thread([this] { Run(); });
    }

    ~Impl() {
        // The flag is set before the wake-up, so the worker sees it as soon as its poll returns.
        Stopping = true;
        curl_multi_wakeup(Multi);
        Worker.join();
        // After the join no other thread touches Active. Handles leave the multi handle first,
        // then are freed, and the multi handle goes last, the order curl asks for. Transfers still
        // in Incoming are freed with the members.
        for (auto& [id, t] : Active)
            curl_multi_remove_handle(Multi, t->Easy);
        Active.clear();
        curl_multi_cleanup(Multi);
    }

    void Finish(std::unique_ptr<Transfer> t) {
        if (t->Completion) {
            // Completion and response move into the task, since the Transfer dies here while the
            // task waits in the queue. Without mutable the captured response would be const and be
            // copied.
            Completions.Post(
                [completion = std::move(t->Completion), response = std::move(t->Response)]() mutable {
                    completion(std::move(response));
                });
        }
        // Counted down only after the post, so a thread that sees Pending reach 0 knows the
        // completion is already queued. The caller must not hold Mutex, which is not recursive.
        std::lock_guard lock(Mutex);
        --Pending;
        if (Pending == 0) Idle.notify_all();
    }

    void Refuse(std::unique_ptr<Transfer> t, std::string error) {
        t->Response.TransferFailed = true;
        t->Response.Error = std::move(error);
        Finish(std::move(t));
    }

    void Start(std::unique_ptr<Transfer> t) {
        // Refers into the Transfer itself, so it stays usable after t moves into Refuse's
        // parameter and also sees later changes to the request.
        const HttpRequest& r = t->Request;
        if (!IsWebAddress(r.Url))
            return Refuse(std::move(t), "only http and https addresses are allowed: " + r.Url);
        CURL* e = curl_easy_init();
        if (!e) return Refuse(std::move(t), "could not create a transfer");
        t->Easy = e;
        curl_easy_setopt(e, CURLOPT_URL, r.Url.c_str());
        // The check above covers only the first address; the redirect option holds later hops to
        // the same two schemes.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for time-outs, which do not mix with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip"); // curl undoes it as the body arrives
        if (r.TimeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::lround(r.TimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        // Lets Complete get from the bare curl handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

        bool hasBody = r.Method != HttpRequest::Methods::Get;
        if (hasBody) {
            if (r.CompressBody) {
                // Must come before CURLOPT_POSTFIELDS, which keeps the pointer without copying the
                // bytes. From there on the body may not change until the transfer ends.
                t->Request.Body = Gzip::Compress(r.Body);
                t->Request.SetHeader("Content-Encoding", "gzip");
            }
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->Request.Body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->Request.Body.size()));
            // The request is set up as a POST from memory; only the verb is replaced.
            if (r.Method == HttpRequest::Methods::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : t->Request.Headers)
            t->Headers = curl_slist_append(t->Headers, fmt::format("{}: {}", name, value).c_str());
        // No "Expect: 100-continue" round trip, and no form content type made up by curl.
        t->Headers = curl_slist_append(t->Headers, "Expect:");
        if (hasBody && !t->Request.FindHeader("Content-Type"))
            t->Headers = curl_slist_append(t->Headers, "Content-Type:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->Headers);

        if (curl_multi_add_handle(Multi, e) != CURLM_OK)
            return Refuse(std::move(t), "could not start the transfer");
        RequestId id = t->Id;
        Active.emplace(id, std::move(t));
    }

    // Takes the handle and result by value because removing the handle from Multi invalidates the
    // message they came from.
    void Complete(CURL* easy, CURLcode code) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        curl_multi_remove_handle(Multi, easy);
        // Found without a check: Start puts a transfer into Multi and Active together, and
        // cancelling takes it out of both.
        auto it = Active.find(raw->Id);
        std::unique_ptr<Transfer> t = std::move(it->second);
        Active.erase(it);

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = t->Response;
        response.Status = status;
        // A status of 400 or more is no transfer failure: TransferFailed stays false, the body is
        // kept and Error gets the status line, such as "HTTP/1.1 404 Not Found", or "HTTP 404"
        // when there is none.
        if (code != CURLE_OK) {
            response.TransferFailed = true;
            if (t->BodyTooLarge)
                response.Error = fmt::format("response body exceeds {} bytes", t->Request.MaxResponseBytes);
            else
                response.Error = t->ErrorText[0] ? t->ErrorText : curl_easy_strerror(code);
        } else if (status >= 400) {
            response.Error = t->StatusLine.empty() ? fmt::format("HTTP {}", status) : t->StatusLine;
        } else if (status <= 0) {
            // A reply whose status line reads 000 (or none at all) is not an answer to act on.
            response.Error = t->StatusLine.empty() ? std::string("the answer had no HTTP status")
                                                   : "the answer had no HTTP status: " + t->StatusLine;
        }
        Finish(std::move(t));
    }

    void TakeRequests() {
        std::deque<std::unique_ptr<Transfer>> incoming;
        std::vector<RequestId> cancelled;
        {
            // Both lists are swapped out under a short lock and handled without it, because Finish
            // locks Mutex again.
            std::lock_guard lock(Mutex);
            incoming.swap(Incoming);
            cancelled.swap(Cancelled);
        }
        for (RequestId id : cancelled) {
            if (auto it = Active.find(id); it != Active.end()) {
                curl_multi_remove_handle(Multi, it->second->Easy);
                // With no completion, Finish posts nothing and only lowers Pending.
                it->second->Completion = nullptr;
                std::unique_ptr<Transfer> t = std::move(it->second);
                Active.erase(it);
                Finish(std::move(t));
            }
            // A request sent and cancelled before the worker woke is still in this batch. Moving
            // it out leaves a null entry, which this loop and the next one skip.
            for (auto& t : incoming)
                if (t && t->Id == id) {
                    t->Completion = nullptr;
                    Finish(std::move(t)); // never sent
                }
        }
        for (auto& t : incoming)
            if (t) Start(std::move(t));
    }

    void Run() {
        while (!Stopping) {
            TakeRequests();
            int running = 0;
            curl_multi_perform(Multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(Multi, &left))
                if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
            if (Stopping) break;
            // Sleeps until a socket is ready, a curl timer is due, a wake-up comes or a second
            // passes. A wake-up sent before the poll begins is remembered, so a request queued
            // just after TakeRequests is not left waiting.
            curl_multi_poll(Multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient::HttpClient(MainThreadQueue& completions) : mImpl(std::make_unique<Impl>(completions)) {}

// Defined here, where Impl is a complete type that unique_ptr can delete.
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Shared() {
    static HttpClient* client = new HttpClient(); // never torn down: its thread may be mid-transfer at exit
    return *client;
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion completion) {
    auto t = std::make_unique<Transfer>();
    t->Request = std::move(request);
    t->Completion = std::move(completion);
    RequestId id;
    {
        // Number, count and queue entry change under one lock, so ids rise in sending order from 1
        // and InFlight includes the request before Send returns.
        std::lock_guard lock(mImpl->Mutex);
        id = t->Id = mImpl->NextId++;
        ++mImpl->Pending;
        mImpl->Incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(mImpl->Multi);
    return id;
}

// Only files the id; the worker does the stopping, since Active and the curl handles belong to it.
void HttpClient::Cancel(RequestId id) {
    {
        std::lock_guard lock(mImpl->Mutex);
        mImpl->Cancelled.push_back(id);
    }
    curl_multi_wakeup(mImpl->Multi);
}

void HttpClient::WaitIdle() {
    std::unique_lock lock(mImpl->Mutex);
    // Waits for completions to be posted, not run, so the thread that drains the queue may call
    // this.
    mImpl->Idle.wait(lock, [this] { return mImpl->Pending == 0; });
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(mImpl->Mutex);
    return mImpl->Pending;
}

} // namespace Engine
