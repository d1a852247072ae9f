#pragma once
// An analytics collector on 127.0.0.1 in a thread of the test. Each upload is answered by the next
// reply of its script (after the script: Accept); bodies are gunzipped and the event ids kept.

#include "TestHttpServer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <zlib.h>

namespace tf::test {

class TestCollector {
public:
    enum class Reply {
        Fail,   ///< 503
        Stall,  ///< reads the batch, never answers
        Refuse, ///< 400
        Accept, ///< 200
    };

    explicit TestCollector(std::vector<Reply> script = {})
        : script(std::move(script)), server([this](const std::string& request) { return Answer(request); }) {}

    std::string Url() const { return server.Url("/collect"); }

    /// Every id of every upload that reached the collector, answered or not, in order.
    std::vector<std::string> ReceivedIds() const {
        std::lock_guard lock(mutex);
        return received;
    }
    std::set<std::string> AcceptedIds() const {
        std::lock_guard lock(mutex);
        return accepted;
    }
    std::vector<std::string> Heads() const {
        std::lock_guard lock(mutex);
        return heads;
    }
    /// Blocks until `count` uploads have reached the collector, at most `timeout`.
    bool WaitForUploads(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, timeout, [&] { return heads.size() >= count; });
    }

    static std::string Gunzip(std::string_view data) {
        z_stream stream{};
        if (inflateInit2(&stream, 15 + 32) != Z_OK) return {};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        std::string out;
        char buffer[4096];
        int result = Z_OK;
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            result = inflate(&stream, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        }
        inflateEnd(&stream);
        return result == Z_STREAM_END ? out : std::string();
    }

private:
    std::string Answer(const std::string& request) {
        const std::size_t split = request.find("\r\n\r\n");
        std::vector<std::string> ids;
        std::istringstream lines(Gunzip(std::string_view(request).substr(split + 4)));
        for (std::string line; std::getline(lines, line);)
            ids.push_back(nlohmann::json::parse(line).at("id").get<std::string>());
        std::lock_guard lock(mutex);
        const Reply reply = next < script.size() ? script[next++] : Reply::Accept;
        heads.push_back(request.substr(0, split));
        received.insert(received.end(), ids.begin(), ids.end());
        arrived.notify_all();
        switch (reply) {
        case Reply::Fail:
            return TestHttpServer::Answer(503, "busy");
        case Reply::Stall:
            return {};
        case Reply::Refuse:
            return TestHttpServer::Answer(400, "bad batch");
        case Reply::Accept:
            break;
        }
        accepted.insert(ids.begin(), ids.end());
        return TestHttpServer::Answer(200, "{}");
    }

    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Reply> script;
    std::size_t next = 0;
    std::vector<std::string> heads, received;
    std::set<std::string> accepted;
    TestHttpServer server; // last: its thread calls Answer
};

} // namespace tf::test
