// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the benchmarks compare with: blocking POSIX sockets that write a request
// and read the known reply size, with none of the tool's checks.
#pragma once

#include "protocol.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

// A connected descriptor to a dimmer's port, or -1.
inline int rawConnect(const QHostAddress &address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(Protocol::DevicePort);
    to.sin_addr.s_addr = htonl(address.toIPv4Address());
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request without payload and its reply of HeaderSize + payloadSize bytes.
inline bool rawExchange(int fd, quint8 code, int payloadSize)
{
    const char request[Protocol::HeaderSize] = {char(code), char(Protocol::OpRead), Protocol::HeaderSize, 0};
    if (::write(fd, request, sizeof request) != ssize_t(sizeof request))
        return false;
    char reply[Protocol::HeaderSize + 1024];
    const size_t wanted = size_t(Protocol::HeaderSize + payloadSize);
    size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, reply + got, wanted - got);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}
