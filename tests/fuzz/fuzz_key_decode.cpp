// The terminal adapter's key decoder: a key map and a stream of input
// events, both made of the fuzzer's bytes.
#include <cstdint>
#include <cstring>

#include "console/number_format.h"
#include "console/real/key_decode.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Reads the fuzz input front to back and never fails: past the end, byte() gives 0, so an empty
// input still makes a complete key map. at moves only after left(1) holds, so it never passes size
// and the unsigned size - at cannot wrap.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool left(std::size_t count) const { return size - at >= count; }
  std::uint8_t byte() { return left(1) ? data[at++] : 0; }
  int code() {
    // Mostly small codes (characters, the terminal library's key range),
    // now and then any 32-bit value.
    const std::uint8_t kind = byte();
    if (kind < 160) return byte();
    // Even codes only, from 0x100 up to 0x100 + 255 * 2 = 0x2FE.
    if (kind < 240) return 0x100 + byte() * 2;
    std::int32_t raw = 0;
    // The first byte ends up highest, and the shift is done unsigned so that no sign bit is
    // shifted: FF FF FF FE gives -2. Negative codes are therefore possible.
    for (int i = 0; i < 4; ++i) raw = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) << 8 | byte());
    return raw;
  }
};

KeyMap map_from(Bytes& bytes) {
  KeyMap map;
  map.resize_code = bytes.code();
  map.backspace_code = bytes.code();
  map.enter_code = bytes.code();
  // 0 to 23 bindings. Nothing keeps their codes apart from each other or from the three special
  // codes above.
  const int bindings = bytes.byte() % 24;
  for (int i = 0; i < bindings; ++i) {
    const int code = bytes.code();
    map.bindings.push_back({code, bytes.byte()});
  }
  return map;
}

// With a repeated code the earliest binding wins, and check_decoded holds the decoder to the same
// choice. The pointer leads into map.bindings, so the map must outlive it unchanged.
const KeyBinding* first_binding(const KeyMap& map, int code) {
  for (const KeyBinding& binding : map.bindings)
    if (binding.code == code) return &binding;
  return nullptr;
}

void check_decoded(const KeyMap& map, KeyEvent first, const DecodedKey& key) {
  if (key.action != KeyAction::key) {
    fuzz_check(key.text.empty(), "only a key carries a key text");
    return;
  }
  fuzz_check(key.text.size() == 1 || key.text.size() == 2, "a key text has one or two characters");
  if (key.text.size() == 2) fuzz_check(key.text[0] == '\0', "a two-character key text starts with code 0");
  if (key.text.size() == 1) fuzz_check(key.text[0] != '\0', "a one-character key text is not code 0");
  const float value = leading_number(key.text);
  if (key.text.size() == 2) fuzz_check(value == 0, "an extended key is no menu digit");
  const KeyBinding* binding = first.function ? first_binding(map, first.code) : nullptr;
  // The map may bind a code that is also its resize, backspace or enter code. Nothing is claimed
  // about the scan code in that case.
  if (binding && first.code != map.resize_code && first.code != map.backspace_code && first.code != map.enter_code)
    fuzz_check(key.text == std::string(1, '\0') + static_cast<char>(binding->scan),
               "a bound function key gives its scan code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes{data, size};
  const KeyMap map = map_from(bytes);
  InputCharset charset;
  charset.utf8 = (bytes.byte() & 1) == 0;
  // Events: some already waiting, the rest read on demand.
  PendingEvents pending;
  const std::size_t waiting = bytes.byte() % 8;
  auto event_from = [&bytes]() -> KeyEvent {
    // Once fewer than two bytes are left, every call returns this default event. The main loop
    // ends only on a negative code, so the default has to carry one.
    if (!bytes.left(2)) return {};
    const std::uint8_t kind = bytes.byte();
    if (kind < 200) return {bytes.byte(), false};  // mostly plain bytes
    return {bytes.code(), (kind & 1) != 0};
  };
  // Queued without a look at the code, so a negative one may be waiting among them; the last check
  // in the loop covers that case.
  for (std::size_t i = 0; i < waiting; ++i) pending.events.push_back(event_from());
  std::size_t read_later = 0;  // events read_more handed over
  pending.read_more = [&] {
    const KeyEvent next = event_from();
    // A negative code stands for "nothing read" and must not count as an event handed over.
    if (next.code >= 0) ++read_later;
    return next;
  };
  for (;;) {
    if (pending.events.empty()) {
      KeyEvent next = event_from();
      if (next.code < 0) break;
      pending.events.push_back(next);
    }
    // A copy, because take_key removes events from the queue and the checks still need the one it
    // started with.
    const KeyEvent first = pending.events.front();
    // With 3 waiting, 1 read meanwhile and 2 left, 3 + 1 - 2 = 2 were taken. The check adds on
    // both sides instead of subtracting, so the unsigned counts cannot wrap. A key that took
    // nothing could keep this loop going forever.
    const std::size_t events_before = pending.events.size();
    const std::size_t read_before = read_later;
    const DecodedKey key = take_key(map, charset, pending);
    // Taken = those waiting + those read meanwhile - those left.
    fuzz_check(pending.events.size() + read_before < events_before + read_later, "every key takes at least one event");
    check_decoded(map, first, key);
    if (first.code < 0) fuzz_check(key.action == KeyAction::ignore, "no event is no key");
  }
  return 0;
}
