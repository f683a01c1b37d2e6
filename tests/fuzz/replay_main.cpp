// Runs a fuzz target without the fuzzing engine, for compilers that have
// none: every file of the given folders once (the committed corpus as a
// regression test), then, with --seconds=S, random mutations of those inputs
// for S seconds. The mutations are not coverage-guided; they reach what the
// engine cannot build (the headless console under clang 14) and run under
// the sanitizers in the sanitize build.
//
//   fuzz_replay_<target> [--seconds=S] [--seed=N] [--keep=FILE] PATH...
//
// --seed repeats a run (the seed in use is printed); --keep writes each
// mutated input to FILE before it runs, so the one that failed is there.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

Input read_input(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const Input& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

// Bytes that parsers and decoders treat specially.
constexpr std::uint8_t special_bytes[] = {0,   8,   9,   10,  13,  27,  ' ', '"', ',', '.', '&', '+',
                                          '-', '0', '1', '5', '9', 'D', 'E', 'H', 'O', 'e', 'h', 71,
                                          75,  77,  79,  82,  83,  115, 116, 117, 127, 128, 200, 255};

std::uint8_t some_byte(std::mt19937_64& random) {
  if (random() % 2) return special_bytes[random() % sizeof special_bytes];
  return static_cast<std::uint8_t>(random());
}

Input mutate(const std::vector<Input>& corpus, std::mt19937_64& random) {
  Input input = corpus[random() % corpus.size()];
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < edits; ++i) {
    const std::size_t size = input.size();
    const std::size_t at = size ? random() % size : 0;
    switch (random() % 6) {
      case 0:  // flip a bit
        if (size) input[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:  // replace a byte
        if (size) input[at] = some_byte(random);
        break;
      case 2:  // insert a few bytes
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), 1 + random() % 4, some_byte(random));
        break;
      case 3:  // delete a stretch
        if (size)
          input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                      input.begin() + static_cast<std::ptrdiff_t>(at + 1 + random() % (size - at)));
        break;
      case 4: {  // repeat a stretch, up to a few hundred bytes
        if (!size) break;
        const std::size_t length = 1 + random() % std::min<std::size_t>(size - at, 64);
        const Input piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                          input.begin() + static_cast<std::ptrdiff_t>(at + length));
        for (std::size_t n = 1 + random() % 6; n > 0 && input.size() < 8192; --n)
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        break;
      }
      default: {  // splice in the tail of another input
        const Input& other = corpus[random() % corpus.size()];
        if (other.empty()) break;
        input.resize(at);
        input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(random() % other.size()), other.end());
        break;
      }
    }
  }
  return input;
}

bool option(std::string_view argument, std::string_view name, std::string& value) {
  if (argument.substr(0, name.size()) != name) return false;
  value = std::string(argument.substr(name.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  std::uint64_t seed =
      std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string keep;
  std::vector<Input> corpus;
  for (int i = 1; i < argc; ++i) {
    std::string value;
    if (option(argv[i], "--seconds=", value)) {
      seconds = std::stod(value);
    } else if (option(argv[i], "--seed=", value)) {
      seed = std::stoull(value);
    } else if (option(argv[i], "--keep=", value)) {
      keep = value;
    } else if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
        if (entry.is_regular_file()) corpus.push_back(read_input(entry.path()));
    } else if (std::filesystem::exists(argv[i])) {
      corpus.push_back(read_input(argv[i]));
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 2;
  }
  for (const Input& input : corpus) run(input);
  std::printf("replayed %zu inputs\n", corpus.size());
  if (seconds <= 0) return 0;

  std::printf("mutating with --seed=%llu for %g s\n", static_cast<unsigned long long>(seed), seconds);
  std::fflush(stdout);
  std::mt19937_64 random(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long long executions = 0;
  while (std::chrono::steady_clock::now() < end) {
    for (int batch = 0; batch < 64; ++batch, ++executions) {
      const Input input = mutate(corpus, random);
      if (!keep.empty()) {
        std::ofstream out(keep, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
      }
      run(input);
    }
  }
  std::printf("ran %lld mutated inputs\n", executions);
  return 0;
}
