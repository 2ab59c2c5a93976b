#pragma once

#include <httplib.h>

namespace standin {

// httplib's server with connections that a handler can drop. httplib always writes some
// answer for a request; to let the client meet a dead connection, this server runs each
// connection over a stream of its own that refuses to write once the handler has called
// dropConnection(), and then closes the socket without a byte of answer.
class HttpServer : public httplib::Server {
public:
    // From inside a handler: the current request gets no answer and its connection closes.
    static void dropConnection();

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace standin
