// Feeds arbitrary bytes to the settings reader with a schema of every kind of key. Whatever it
// accepts holds only values of the declared kinds within their bounds; whatever it refuses names
// the file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/settings/Settings.h"

namespace {

// Built on the first call and kept, so later inputs reuse one schema instead of building it again
// for each run.
const engine::SettingsSchema& schema() {
    static const engine::SettingsSchema keys = [] {
        engine::SettingsSchema s;
        // The 64 here, like the other limits below, is repeated by hand in the checks of the entry
        // point; change both together.
        s.add(engine::SettingKey::identifier("ads.sdkKey", 64, true));
        s.add(engine::SettingKey::number("ads.fillRate", 0.0, 1.0, 0.5));
        s.add(engine::SettingKey::wholeNumber("ads.seed", 0.0, 1e9, 1.0));
        s.add(engine::SettingKey::flag("ads.debugger", false));
        s.add(engine::SettingKey::text("analytics.collectorUrl", 512));
        return s;
    }();
    return keys;
}

// Aborts instead of returning an error, because the fuzzer records an input as a finding only when
// the process dies.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "settings reader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<engine::Settings> settings = engine::Settings::parse(text, "fuzz.json", schema(), &problem);
    if (!settings) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. An empty message fails it too.
        check(problem.rfind("fuzz.json: ", 0) == 0, "a refusal without the file's name");
        return 0;
    }
    const double rate = settings->number("ads.fillRate");
    check(std::isfinite(rate) && rate >= 0.0 && rate <= 1.0, "a number out of its bounds");
    const double seed = settings->number("ads.seed");
    // Equality with its own floor rules out fractions: 2.5 floors to 2 and aborts.
    check(seed >= 0.0 && seed <= 1e9 && std::floor(seed) == seed, "a whole number out of its bounds");
    const std::string& key = settings->text("ads.sdkKey");
    // An empty key passes, since there is no character to find.
    check(key.size() <= 64 && key.find_first_not_of(engine::SettingsSchema::kIdentifierCharacters) == std::string::npos,
          "a text with characters it may not have");
    check(settings->text("analytics.collectorUrl").size() <= 512, "a text longer than its bound");
    return 0;
}
