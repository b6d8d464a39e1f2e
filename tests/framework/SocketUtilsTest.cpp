/*
 * Sends bytes with SocketUtils::SendFile to a small TCP peer on the loopback address and checks
 * which callback ran. The peer runs on its own thread, reads a four-byte length and a body, and
 * answers with a length that a test can make wrong. Send waits for the worker pool, so outcomes
 * are read after the transfer has ended.
 */
#include "framework/SocketUtils.h"
#include "engine/core/LogCapture.h"
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Engine;
using Vantle::SocketUtils;

namespace {

/// A peer that reads one length-prefixed body and answers with a length of its choosing.
class Peer {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. Listening starts before the thread does, so a client can connect even before accept is
    // reached.
    explicit Peer(int32_t answerDelta) {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mListener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(mListener, 1);
        socklen_t len = sizeof(addr);
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        mThread = std::thread([this, answerDelta] {
            int s = ::accept(mListener, nullptr, nullptr);
            uint8_t prefix[4];
            if (::recv(s, prefix, 4, MSG_WAITALL) == 4) {
                // Lowest byte first: 2500 arrives as 196, 9, 0, 0, and 196 + 9 * 256 = 2500.
                int32_t n =
                    static_cast<int32_t>(prefix[0] | prefix[1] << 8 | prefix[2] << 16 | prefix[3] << 24);
                Received.resize(static_cast<size_t>(n));
                ::recv(s, Received.data(), Received.size(), MSG_WAITALL);
                // A delta of 0 confirms the length; -1 turns 10 into 9.
                uint32_t answer = static_cast<uint32_t>(n + answerDelta);
                uint8_t reply[4] = {static_cast<uint8_t>(answer), static_cast<uint8_t>(answer >> 8),
                                    static_cast<uint8_t>(answer >> 16), static_cast<uint8_t>(answer >> 24)};
                ::send(s, reply, 4, 0);
            }
            ::close(s);
        });
    }
    ~Peer() {
        // Returns once the one connection has been served, so a Peer needs a client that connects,
        // or accept keeps the thread waiting.
        mThread.join();
        ::close(mListener);
    }
    int Port = 0;
    std::vector<uint8_t> Received;

private:
    int mListener;
    std::thread mThread;
};

// The counters are atomic so that callbacks may run on a pool thread. Error is a plain string, to
// be read after Send has returned.
struct Outcome {
    std::atomic<int> Successes = 0;
    std::atomic<int> Failures = 0;
    std::string Error;
};

void Send(int port, std::vector<uint8_t> data, Outcome& o) {
    SocketUtils::SendFile(
        "127.0.0.1", port, std::move(data), [&o] { ++o.Successes; },
        [&o](const std::string& e) {
            o.Error = e;
            ++o.Failures;
        });
    // The callbacks hold a reference to the outcome, so they must be finished before the caller's
    // object can go away.
    WorkerPool::Shared().WaitIdle();
}

} // namespace

TEST(SocketUtils, SendsALengthPrefixedBodyInPieces) {
    std::vector<uint8_t> data(2500);
    // Varying bytes, such as 37 * 7 = 259 stored as 3, let the comparison notice pieces that a
    // constant fill would hide.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    Outcome o;
    {
        Peer peer(0);
        Send(peer.Port, data, o);
        EXPECT_EQ(peer.Received.size(), data.size());
        // The peer thread finishes its read before it answers, so Received is complete here.
        EXPECT_EQ(peer.Received, data);
    }
    EXPECT_EQ(o.Successes, 1);
    EXPECT_EQ(o.Failures, 0);
}

TEST(SocketUtils, AMismatchedEchoIsLoggedAndFails) {
    LogCapture capture;
    Outcome o;
    {
        Peer peer(-1);
        Send(peer.Port, std::vector<uint8_t>(10, 1), o);
    }
    EXPECT_EQ(o.Failures, 1);
    EXPECT_EQ(o.Error, "Network Error. Check your connection and try again.");
    // The caller gets a general message while the log keeps the two lengths.
    EXPECT_EQ(capture.Messages(LogType::Error),
              std::vector<std::string>{"Data mismatch! Send 10 - Recieved 9"});

    Outcome refused;
    // Counts on nothing listening on port 1, so the connection itself fails.
    Send(1, {1, 2, 3}, refused);
    EXPECT_EQ(refused.Failures, 1);
    EXPECT_EQ(refused.Error, SocketUtils::NetworkError);
}
