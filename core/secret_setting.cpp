#include "core/secret_setting.h"

#include "core/app_state.h"
#include "core/keyring.h"

namespace corvanta {

SecretValue readSecretSetting(const std::string& key) {
    SecretOfRun& known = app().secrets[key];
    // A plain value is in the file only while it is the value, or when something else wrote it
    // since: either way it is the one to take.
    if (std::string plain = readSetting(key); !plain.empty()) {
        const bool kept = known.place == SecretPlace::PlainKept || known.place == SecretPlace::PlainKeptNoCollection;
        if (!kept || known.value != plain) known = {SecretPlace::Plain, plain, false};
        return {SecretRead::Found, plain};
    }
    // A value held while the keyring did not answer, or was locked, is the run's value still, but
    // each read asks the keyring afresh, so that where it is says what this read found.
    const bool unknownThere = known.place == SecretPlace::Unanswered || known.place == SecretPlace::Locked;
    if (known.held && !unknownThere) return {SecretRead::Found, known.value};
    const keyring::Reading reading = keyring::read(key);
    if (known.held) {
        switch (reading.answer) {
        case keyring::Answer::Done:
            // Stored already, or kept here until the next save offers it to the keyring.
            if (reading.value == known.value) known = {SecretPlace::Keyring, reading.value, false};
            else known.place = SecretPlace::Unknown;
            break;
        case keyring::Answer::NoEntry: known.place = SecretPlace::Unknown; break;
        case keyring::Answer::NoKeyring: known.place = SecretPlace::RunOnly; break;
        case keyring::Answer::NoAnswer:
        case keyring::Answer::NoCollection:  // a write's answer only
            known.place = SecretPlace::Unanswered;
            break;
        case keyring::Answer::Locked: known.place = SecretPlace::Locked; break;
        }
        return {SecretRead::Found, known.value};
    }
    switch (reading.answer) {
    case keyring::Answer::Done:
        known = {SecretPlace::Keyring, reading.value, false};
        return {SecretRead::Found, reading.value};
    case keyring::Answer::NoEntry: known = {}; return {SecretRead::NoEntry, {}};
    case keyring::Answer::NoKeyring: known = {}; return {SecretRead::NoKeyring, {}};
    case keyring::Answer::Locked: known = {SecretPlace::Locked, {}, false}; return {SecretRead::Locked, {}};
    case keyring::Answer::NoAnswer:
    case keyring::Answer::NoCollection: break;  // a write's answer only
    }
    known = {SecretPlace::Unanswered, {}, false};
    return {SecretRead::NoAnswer, {}};
}

SecretPlace writeSecretSetting(const std::string& key, const std::string& value) {
    SecretOfRun& known = app().secrets[key];
    const bool settled = known.place == SecretPlace::Keyring || known.place == SecretPlace::RunOnly ||
                         known.place == SecretPlace::PlainKept || known.place == SecretPlace::Unanswered ||
                         known.place == SecretPlace::Locked || known.place == SecretPlace::NoCollection ||
                         known.place == SecretPlace::PlainKeptNoCollection;
    if (settled && known.value == value) return known.place;
    const keyring::Answer answer = keyring::write(key, value);
    if (answer == keyring::Answer::Done) {
        removeSetting(key);
        known = {SecretPlace::Keyring, value, false};
        return known.place;
    }
    // A plain value of an older program stays until a keyring can take it, unless the user has
    // replaced it: then it is no longer the value and must not come back at the next start.
    const bool plainKept = readSetting(key) == value;
    if (!plainKept) removeSetting(key);
    SecretPlace place = SecretPlace::Unanswered;
    if (answer == keyring::Answer::NoKeyring) place = plainKept ? SecretPlace::PlainKept : SecretPlace::RunOnly;
    if (answer == keyring::Answer::Locked) place = SecretPlace::Locked;
    if (answer == keyring::Answer::NoCollection)
        place = plainKept ? SecretPlace::PlainKeptNoCollection : SecretPlace::NoCollection;
    known = {place, value, true};
    return known.place;
}

SecretPlace secretPlace(const std::string& key) {
    const auto& secrets = app().secrets;
    const auto it = secrets.find(key);
    return it == secrets.end() ? SecretPlace::Unknown : it->second.place;
}

}  // namespace corvanta
