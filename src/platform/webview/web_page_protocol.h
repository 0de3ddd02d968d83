#pragma once
// What the game and its page host (the process that runs GTK and WebKitGTK for the web views) say
// to each other over their socket. Every message is its length (32 bits, of what follows), its
// type (8 bits), the page it is about (32 bits) and its fields; numbers in the machine's own byte
// order (both ends are the same build), texts as their length and bytes.
//
// The game asks: Initialize, Create (hide scroll bars, back-forward gestures, trusted certificate
// file), Destroy, Load (url), Resize (width, height, zoom), Snapshot, Tap (u, v).
// The host answers: Ready (1: pages can be shown), Loaded, LinkFollowed (url), Pixels (width,
// height, then straight RGBA bytes, rows packed), NoPixels (the snapshot asked for failed).
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::web_page_protocol {

enum class Message : std::uint8_t {
  Initialize = 1, Create, Destroy, Load, Resize, Snapshot, Tap,
  Ready = 64, Loaded, LinkFollowed, Pixels, NoPixels,
};

// Large enough for the biggest page (2048 x 2048 pixels) and its header.
inline constexpr std::uint32_t kMaxMessageBytes = 2048u * 2048u * 4u + 64u;
inline constexpr std::size_t kHeaderBytes = 4 + 1 + 4;

class Writer {
 public:
  Writer(Message type, std::uint32_t page) {
    Put(std::uint32_t{0});
    Put(static_cast<std::uint8_t>(type));
    Put(page);
  }
  template <class T>
  Writer& Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  Writer& PutText(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    _bytes.append(text);
    return *this;
  }
  Writer& PutBytes(const void* data, std::size_t size) {
    _bytes.append(static_cast<const char*>(data), size);
    return *this;
  }
  // The finished message, its length filled in.
  const std::string& bytes() {
    const auto length = static_cast<std::uint32_t>(_bytes.size() - 4);
    std::memcpy(_bytes.data(), &length, sizeof length);
    return _bytes;
  }

 private:
  std::string _bytes;
};

// Reads the fields of one message; every Get fails (false) rather than read past its end.
class Reader {
 public:
  Reader(const char* fields, std::size_t size) : _at(fields), _end(fields + size) {}
  template <class T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (static_cast<std::size_t>(_end - _at) < sizeof value) return false;
    std::memcpy(&value, _at, sizeof value);
    _at += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    std::uint32_t size = 0;
    if (!Get(size) || static_cast<std::size_t>(_end - _at) < size) return false;
    text.assign(_at, size);
    _at += size;
    return true;
  }
  const char* rest() const { return _at; }
  std::size_t restSize() const { return static_cast<std::size_t>(_end - _at); }

 private:
  const char* _at;
  const char* _end;
};

// Appends whatever the socket holds now to `received`, without waiting. False once the peer has
// closed its end (or the socket failed): nothing more will come.
inline bool ReceiveAvailable(int socket, std::string& received) {
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      received.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// Splits complete messages off the front of what a socket delivered. Returns false for a message
// that cannot be one (too long or too short): the peer is then not to be trusted any further.
template <class OnMessage>
bool TakeMessages(std::string& received, OnMessage onMessage) {
  std::size_t at = 0;
  while (received.size() - at >= 4) {
    std::uint32_t length = 0;
    std::memcpy(&length, received.data() + at, sizeof length);
    if (length > kMaxMessageBytes || length < kHeaderBytes - 4) return false;
    if (received.size() - at - 4 < length) break;
    std::uint8_t type = 0;
    std::uint32_t page = 0;
    std::memcpy(&type, received.data() + at + 4, 1);
    std::memcpy(&page, received.data() + at + 5, 4);
    onMessage(static_cast<Message>(type), page, Reader(received.data() + at + kHeaderBytes, length + 4 - kHeaderBytes));
    at += 4 + length;
  }
  received.erase(0, at);
  return true;
}

}  // namespace eng::web_page_protocol
