#include "standin/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace standin {

namespace {

// Set by a handler that drops its connection; read by the stream on the same worker thread.
thread_local bool t_dropped = false;

// Granularity of the wait between two requests of a kept-alive connection, so that a
// stopping server does not wait for idle clients.
constexpr int kSliceMs = 50;

bool waitFor(socket_t sock, short events, int timeoutMs)
{
    pollfd p{sock, events, 0};
    int r = 0;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

int milliseconds(time_t sec, time_t usec)
{
    return static_cast<int>(sec * 1000 + usec / 1000);
}

void ipAndPort(const sockaddr_storage &addr, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto *a = reinterpret_cast<const sockaddr_in *>(&addr);
        ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto *a = reinterpret_cast<const sockaddr_in6 *>(&addr);
        ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    ip = text;
}

// One connection's socket, read through a small buffer (httplib reads request lines byte by
// byte). One stream serves every request of the connection, so that bytes of a following
// request that arrived early stay in the buffer.
class SocketStream final : public httplib::Stream {
public:
    SocketStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs)
        : m_sock(sock), m_readMs(readTimeoutMs), m_writeMs(writeTimeoutMs)
    {
    }

    bool is_readable() const override { return m_pos < m_len || waitFor(m_sock, POLLIN, m_readMs); }
    bool is_writable() const override { return !t_dropped && waitFor(m_sock, POLLOUT, m_writeMs); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_pos == m_len) {
            if (!is_readable())
                return -1;
            ssize_t n = 0;
            do {
                n = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0)
                return n;
            m_pos = 0;
            m_len = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, m_len - m_pos);
        std::memcpy(ptr, m_buffer + m_pos, n);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        ssize_t n = 0;
        do {
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            ipAndPort(addr, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(m_sock, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            ipAndPort(addr, ip, port);
    }

    socket_t socket() const override { return m_sock; }

    // Waits for the next request of a kept-alive connection: false when none begins within
    // `timeoutMs` or the server stops meanwhile.
    bool waitForRequest(int timeoutMs, const std::function<bool()> &stopping) const
    {
        if (m_pos < m_len)
            return true;
        for (int waited = 0; waited < timeoutMs; waited += kSliceMs) {
            if (stopping())
                return false;
            if (waitFor(m_sock, POLLIN, kSliceMs))
                return true;
        }
        return false;
    }

private:
    socket_t m_sock;
    int m_readMs;
    int m_writeMs;
    char m_buffer[4096];
    size_t m_pos = 0;
    size_t m_len = 0;
};

} // namespace

void HttpServer::dropConnection()
{
    t_dropped = true;
}

bool HttpServer::process_and_close_socket(socket_t sock)
{
    // An answer goes out in several writes (head, then body); without this, Nagle's algorithm
    // holds the body back until the client's delayed acknowledgement, about 40 ms per answer
    // on a reused connection.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SocketStream stream(sock, milliseconds(read_timeout_sec_, read_timeout_usec_),
                        milliseconds(write_timeout_sec_, write_timeout_usec_));
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    // Answered as a plain service answers, uncompressed: httplib would compress every answer
    // the client accepts compressed with Brotli at its highest quality, which took far longer
    // than anything the client does with the answer, and the refreshes measured the stand-in.
    const auto plainAnswers = [](httplib::Request &request) { request.headers.erase("Accept-Encoding"); };
    bool ok = true;
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.waitForRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000), stopping))
            break;
        t_dropped = false;
        bool closed = false;
        ok = process_request(stream, left == 1, closed, plainAnswers);
        if (!ok || closed || t_dropped)
            break;
    }
    t_dropped = false;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace standin
