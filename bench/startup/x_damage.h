// SPDX-License-Identifier: MIT
// The X Damage extension's three requests and its one event, spoken
// through libxcb's generic request call, so that the start-up probe sees
// when a window is first drawn into without the extension's own library:
// the X server reports each drawing into a watched window as it happens.
#pragma once

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace tovek::bench {

inline xcb_extension_t& DamageExtension() {
  static xcb_extension_t extension{"DAMAGE", 0};
  return extension;
}

// A drawing into a watched window.
struct DamageNotify {
  std::uint8_t response_type;
  std::uint8_t level;
  std::uint16_t sequence;
  std::uint32_t drawable;
  std::uint32_t damage;
  std::uint32_t timestamp;
  xcb_rectangle_t area;
  xcb_rectangle_t geometry;
};
static_assert(sizeof(DamageNotify) == 32);

// Every drawing is reported, each as its rectangles: the probe needs no
// region kept on the server, nor to take it back.
constexpr std::uint8_t kReportRawRectangles = 0;

// Sends one request of the extension: `body` is the request after its
// four bytes of header, which libxcb fills in.
template <typename Body>
unsigned int SendDamageRequest(xcb_connection_t* x, std::uint8_t minor, Body& body, bool has_reply) {
  iovec parts[4];
  parts[2].iov_base = &body;
  parts[2].iov_len = sizeof(Body);
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  const xcb_protocol_request_t request{2, &DamageExtension(), minor, static_cast<std::uint8_t>(has_reply ? 0 : 1)};
  return xcb_send_request(x, has_reply ? XCB_REQUEST_CHECKED : 0, parts + 2, &request);
}

// The extension's first event code, once its version is agreed; nothing
// where the server has no Damage.
inline std::optional<std::uint8_t> StartDamage(xcb_connection_t* x) {
  const xcb_query_extension_reply_t* present = xcb_get_extension_data(x, &DamageExtension());
  if (present == nullptr || !present->present) return std::nullopt;
  struct {
    std::uint8_t header[4];
    std::uint32_t major, minor;
  } version{{}, 1, 1};
  const unsigned int cookie = SendDamageRequest(x, 0, version, true);
  xcb_generic_error_t* error = nullptr;
  void* reply = xcb_wait_for_reply(x, cookie, &error);
  std::free(error);
  if (reply == nullptr) return std::nullopt;
  std::free(reply);
  return present->first_event;
}

// Reports every drawing into `window` from now on, until it is destroyed.
// A window that cannot be drawn into (input only) answers with an error
// event, which the caller passes over.
inline void WatchDamage(xcb_connection_t* x, xcb_window_t window) {
  struct {
    std::uint8_t header[4];
    std::uint32_t damage, drawable;
    std::uint8_t level, pad[3];
  } create{{}, xcb_generate_id(x), window, kReportRawRectangles, {}};
  SendDamageRequest(x, 1, create, false);
  xcb_flush(x);
}

}  // namespace tovek::bench
