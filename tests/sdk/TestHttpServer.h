/*
 * Listens on a loopback port picked by the system and serves from a background thread: accept,
 * read the request head, record the path, ask the handler, write the answer, close. The handler
 * runs on that thread, so whatever it shares with the test needs its own protection and must
 * outlive the server. The test side may read the request count and the paths at any time, which is
 * why one is atomic and the other is behind a mutex. The destructor raises a stop flag that the
 * waiting loops look at, then joins.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one thread, one connection at a
// time, answers decided by a handler. Started by the test, stopped by its destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// With `streamBytes` or `stall` set, `body`, `headers` and `delayMs` are ignored and only the
// status is used. If both are set, `stall` wins.
struct TestHttpAnswer {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMs = 0;  // before answering
    // Hostile answers: a body of this many bytes announced and streamed (never held
    // in memory), or headers and a first byte and then silence until the client goes.
    size_t streamBytes = 0;
    bool stall = false;
};

class TestHttpServer {
public:
    using Handler = std::function<TestHttpAnswer(const std::string& path)>;

    explicit TestHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers in parallel tests do not collide.
        // The chosen number is read back with getsockname after the bind.
        addr.sin_port = 0;
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listen_, 8);
        // Started last, when the socket listens and the port is known. A client that connects
        // before the thread runs waits in the backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        // Joined before the socket is closed, so Serve never polls or accepts on a closed
        // descriptor. A handler that does not return would hold this up.
        thread_.join();
        close(listen_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Counted before the handler is asked, so a request shows here while its answer is still being
    // delayed.
    int Requests() const { return requests_; }
    std::vector<std::string> Paths() const {
        std::lock_guard<std::mutex> lock(pathsMutex_);
        return paths_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit is what lets an idle server notice the stop flag.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[4096];
            // The head may come in several pieces, so reading goes on until its closing blank
            // line. A second of silence or a hang-up ends the reading too, and the request is
            // still counted and answered. A request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (poll(&q, 1, 1000) <= 0) break;
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            ++requests_;
            std::string path = "/";
            // "GET /config.json HTTP/1.1" has its spaces at 3 and 16, which gives the 12
            // characters from 4. With no space at all, `sp1 + 1` wraps to 0, the second search
            // fails as well and the path stays "/".
            auto sp1 = request.find(' ');
            auto sp2 = request.find(' ', sp1 + 1);
            if (sp1 != std::string::npos && sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);
            {
                // The lock ends before the handler is called, so a handler may itself call
                // Paths().
                std::lock_guard<std::mutex> lock(pathsMutex_);
                paths_.push_back(path);
            }
            TestHttpAnswer a = handler_(path);
            if (a.streamBytes || a.stall) {
                Hostile(c, a);
                close(c);
                continue;
            }
            // Waits in small steps so a stopping server does not hang the test.
            for (int waited = 0; waited < a.delayMs && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::string out = "HTTP/1.1 " + std::to_string(a.status) +
                              " X\r\nContent-Length: " + std::to_string(a.body.size()) + "\r\nConnection: close\r\n";
            for (auto& [k, v] : a.headers) out += k + ": " + v + "\r\n";
            out += "\r\n" + a.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
                // that has gone into an error here, where SIGPIPE would end the whole test
                // process.
                ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(c);
        }
    }

    void Hostile(int c, const TestHttpAnswer& a) {
        // A stalled answer promises 1000 bytes and delivers one, so the client has a reason to
        // keep waiting.
        size_t announced = a.stall ? 1000 : a.streamBytes;
        std::string head = "HTTP/1.1 " + std::to_string(a.status) +
                           " X\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n";
        if (send(c, head.data(), head.size(), MSG_NOSIGNAL) <= 0) return;
        if (a.stall) {
            send(c, "{", 1, MSG_NOSIGNAL);
            // Silence until the client hangs up (or the test ends).
            while (!stop_) {
                pollfd q{c, POLLIN, 0};
                // Wakes every 10 ms to look at the stop flag. Bytes the client still sends are
                // thrown away; a result of 0 or less means it hung up.
                if (poll(&q, 1, 10) > 0) {
                    char b[256];
                    if (recv(c, b, sizeof b, 0) <= 0) return;
                }
            }
            return;
        }
        // One 64 KiB block is sent again and again, so memory use does not grow with the size. If
        // each send takes all it is given, 100000 bytes go out as 65536 and then 34464.
        std::string chunk(64 * 1024, ' ');
        for (size_t sent = 0; sent < a.streamBytes && !stop_;) {
            size_t n = std::min(chunk.size(), a.streamBytes - sent);
            ssize_t w = send(c, chunk.data(), n, MSG_NOSIGNAL);
            if (w <= 0) return;  // the client gave up, as it should
            sent += size_t(w);
        }
    }

    Handler handler_;
    mutable std::mutex pathsMutex_;
    std::vector<std::string> paths_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testing_support
