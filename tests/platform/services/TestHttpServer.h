/*
 * Accepts loopback connections on a background thread, reads one full request from each, and
 * passes it to the handler, whose result is sent back as is. The constructor returns with the port
 * already listening, so Url can be used at once. Every wait also watches a pipe, and the
 * destructor writes to that pipe to end the thread before closing the descriptors. The handler
 * runs on the server thread, so state it shares with the test needs its own locking.
 */
#pragma once
// A one-connection-at-a-time HTTP server on 127.0.0.1 in a thread of the test. The handler turns
// the raw request (headers and the Content-Length body) into the raw answer; an empty answer means
// "never answer" (the connection stays open until the client gives up or the server stops).

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tf::test {

class TestHttpServer {
public:
    using Handler = std::function<std::string(const std::string& request)>;

    explicit TestHttpServer(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at 0, which lets the system pick a free one; getsockname then reads
        // back which port that was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 4) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::pipe(stopPipe) != 0)
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener and the pipe straight away.
        thread = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        // Nobody reads this byte, so the pipe stays readable and every later WaitReadable reports
        // the stop as well, however deep in Handle the thread is.
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(stopPipe[1], &byte, 1);
        thread.join();
        ::close(listener);
        ::close(stopPipe[0]);
        ::close(stopPipe[1]);
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }
    int Requests() const { return requests.load(); }

    static std::string Answer(int status, std::string_view body, std::string_view headers = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + std::string(headers) + "\r\n" + std::string(body);
    }

private:
    /// Waits for `fd` to be readable; false when the server is stopping.
    bool WaitReadable(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // A poll interrupted by a signal returns below zero and is simply tried again.
        while (::poll(fds, 2, -1) < 0) {
        }
        return (fds[1].revents & POLLIN) == 0;
    }

    static std::size_t ContentLength(const std::string& request) {
        std::string head = request.substr(0, request.find("\r\n\r\n"));
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t at = head.find("\r\ncontent-length:");
        // 17 is the length of the searched text, with its line break and colon. stoul skips the
        // space after the colon and stops at the end of the line.
        return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
    }

    void Serve() {
        while (WaitReadable(listener)) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[4096];
        // TCP may deliver a request in pieces, so reading goes on until the blank line has arrived
        // and, after its 4 characters, as many body bytes as the header announced.
        while (request.find("\r\n\r\n") == std::string::npos ||
               request.size() < request.find("\r\n\r\n") + 4 + ContentLength(request)) {
            if (!WaitReadable(client)) return;
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        ++requests;
        const std::string answer = handler(request);
        if (answer.empty()) {
            // Anything the client still sends is thrown away; the loop ends when it hangs up or
            // the server stops.
            while (WaitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        // send may take just part of the answer, so the rest is offered again from where it
        // stopped.
        for (std::size_t sent = 0; sent < answer.size();) {
            const auto n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    Handler handler;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::atomic<int> requests = 0;
    std::thread thread;
};

} // namespace tf::test
