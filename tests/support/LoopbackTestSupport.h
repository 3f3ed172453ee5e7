#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

// Sockets on 127.0.0.1 for the local test servers, shared by every test target that runs one.
namespace LoopbackTestSupport {

// A listening socket on 127.0.0.1 and a port the system picks; -1 (with error set) when none.
inline int Listen(int& port, std::string& error) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = "cannot listen on 127.0.0.1";
        if (listener >= 0) {
            close(listener);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Accepts one connection at a time until stop is set, hands each to handle and closes it.
template <class Handler> void ServeOneAtATime(int listener, const std::atomic<bool>& stop, Handler&& handle) {
    while (!stop.load()) {
        pollfd listening{listener, POLLIN, 0};
        if (poll(&listening, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        // No single exchange may hold the server for long.
        timeval limit{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        handle(connection);
        close(connection);
    }
}

} // namespace LoopbackTestSupport

// A local port with a bound socket that does not listen: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket >= 0 && bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            _port = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        if (_socket >= 0) {
            close(_socket);
        }
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};
