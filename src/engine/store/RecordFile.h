#pragma once
// One typed record graph per file, for small saved records such as the player data.
//
// A record names its fields, in declaration order, with a small visitor:
//
//   struct PlayerData {
//       static constexpr const char* recordType = "PlayerData";
//       float health = 0.0f;
//       std::int32_t level = 0;
//       template <class V> void fields(V& v) { v("health", health); v("level", level); }
//   };
//
// Field types: bool, std::int32_t, float, std::string, a nested record (a struct with
// fields(), no recordType needed) and std::vector of any of these. Anything else does not
// compile. Ints and floats come back bit for bit.
//
// The file is JSON: {"format": "wordpets-record", "version": 1, "type": "PlayerData",
// "fields": {"health": "0.5", "level": 3}}; the format name is the magic and floats are kept
// as their shortest round-trip text. Reading is strict: every field must be there with its
// type, and nothing else. A file is at most StoreDocument::kMaxSmallFileBytes unless the
// record says otherwise (`static constexpr std::size_t maxFileBytes = ...;`).
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/store/StoreDocument.h"

namespace wp {

namespace recordfile {

using Json = StoreDocument::Json;

class Writer;

template <class T>
concept Fields = requires(T& t, Writer& w) {
    t.fields(w);
};

template <class T>
inline constexpr bool isVector = false;
template <class T, class A>
inline constexpr bool isVector<std::vector<T, A>> = true;

template <class F>
inline constexpr bool unsupportedField = false;

// `where` names the value in error texts ("stickerList[2].name").
template <class F>
void encode(const F& value, Json& out, std::string& error, const std::string& where);
template <class F>
void decode(const Json& in, F& value, std::string& error, const std::string& where);

inline std::string memberPrefix(const std::string& where) {
    return where.empty() ? std::string() : where + ".";
}

class Writer {
  public:
    explicit Writer(std::string prefix) : prefix_(std::move(prefix)) {}

    template <class F>
    void operator()(const char* name, F& value) {
        if (!error.empty()) return;
        if (out.contains(name)) {
            error = prefix_ + name + ": field named twice";
            return;
        }
        encode(value, out[name], error, prefix_ + name);
    }

    Json out = Json::object();
    std::string error;

  private:
    std::string prefix_;
};

class Reader {
  public:
    Reader(const Json& in, std::string prefix) : in_(in), prefix_(std::move(prefix)) {}

    template <class F>
    void operator()(const char* name, F& value) {
        if (!error.empty()) return;
        auto it = in_.find(name);
        if (it == in_.end()) {
            error = prefix_ + name + ": missing";
            return;
        }
        ++seen;
        decode(*it, value, error, prefix_ + name);
    }

    std::string error;
    std::size_t seen = 0;

  private:
    const Json& in_;
    std::string prefix_;
};

template <class F>
void encode(const F& value, Json& out, std::string& error, const std::string& where) {
    if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, std::int32_t> ||
                  std::is_same_v<F, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<F, float>) {
        out = StoreDocument::floatValue(value);
    } else if constexpr (isVector<F>) {
        out = Json::array();
        std::size_t i = 0;
        for (const auto& element : value) {
            encode(element, out.emplace_back(), error, where + "[" + std::to_string(i++) + "]");
            if (!error.empty()) return;
        }
    } else if constexpr (Fields<F>) {
        Writer writer(memberPrefix(where));
        // fields() is one template for reading and writing, so it is not const; the writer
        // only reads the members.
        const_cast<F&>(value).fields(writer);
        if (!writer.error.empty()) {
            error = writer.error;
            return;
        }
        out = std::move(writer.out);
    } else {
        static_assert(unsupportedField<F>, "record field type not supported");
    }
}

template <class F>
void decode(const Json& in, F& value, std::string& error, const std::string& where) {
    auto name = [&] { return where.empty() ? std::string("record") : where; };
    if constexpr (std::is_same_v<F, bool>) {
        if (!in.is_boolean()) {
            error = name() + ": expected true or false";
            return;
        }
        value = in.get<bool>();
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        std::optional<std::int32_t> n = StoreDocument::toInt32(in);
        if (!n) {
            error = name() + ": expected a 32-bit integer";
            return;
        }
        value = *n;
    } else if constexpr (std::is_same_v<F, float>) {
        std::optional<float> f = StoreDocument::toFloat(in);
        if (!f) {
            error = name() + ": expected a float";
            return;
        }
        value = *f;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!in.is_string()) {
            error = name() + ": expected a string";
            return;
        }
        value = in.get<std::string>();
    } else if constexpr (isVector<F>) {
        if (!in.is_array()) {
            error = name() + ": expected a list";
            return;
        }
        F list;
        list.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename F::value_type element{};
            decode(in[i], element, error, where + "[" + std::to_string(i) + "]");
            if (!error.empty()) return;
            list.push_back(std::move(element));
        }
        value = std::move(list);
    } else if constexpr (Fields<F>) {
        if (!in.is_object()) {
            error = name() + ": expected a record";
            return;
        }
        Reader reader(in, memberPrefix(where));
        value.fields(reader);
        if (!reader.error.empty()) {
            error = reader.error;
        } else if (reader.seen != in.size()) {
            error = name() + ": has fields it should not have";
        }
    } else {
        static_assert(unsupportedField<F>, "record field type not supported");
    }
}

}  // namespace recordfile

template <class T>
concept Record = recordfile::Fields<T> && std::default_initializable<T> && requires {
    { T::recordType } -> std::convertible_to<std::string_view>;
};

// The size a record's file may have.
template <class T>
constexpr std::size_t maxRecordFileBytes() {
    if constexpr (requires { T::maxFileBytes; })
        return T::maxFileBytes;
    else
        return StoreDocument::kMaxSmallFileBytes;
}

class RecordFile {
  public:
    // Writes `record` to `path` atomically, replacing any earlier file. False, with one log
    // line, when it could not be written.
    template <Record T>
    static bool save(const std::filesystem::path& path, const T& record) {
        recordfile::Writer writer("");
        const_cast<T&>(record).fields(writer);
        if (!writer.error.empty()) {
            logSaveFailure(path, T::recordType, writer.error);
            return false;
        }
        return writeFields(path, T::recordType, writer.out);
    }

    // The record in `path`. A missing file is nullopt, quietly. A corrupt, torn, oversized
    // or foreign file, or one holding another record type, is set aside (one log line) and
    // is nullopt, so the next save does not write over what it held.
    template <Record T>
    static std::optional<T> load(const std::filesystem::path& path) {
        std::optional<recordfile::Json> fields =
            readFields(path, T::recordType, maxRecordFileBytes<T>());
        if (!fields) return std::nullopt;
        T record{};
        std::string error;
        recordfile::decode(*fields, record, error, "");
        if (!error.empty()) {
            setAsideInvalid(path, T::recordType, error);
            return std::nullopt;
        }
        return record;
    }

  private:
    static bool writeFields(const std::filesystem::path& path, std::string_view type,
                            const recordfile::Json& fields);
    static std::optional<recordfile::Json> readFields(const std::filesystem::path& path,
                                                      std::string_view type, std::size_t maxBytes);
    static void setAsideInvalid(const std::filesystem::path& path, std::string_view type,
                                const std::string& error);
    static void logSaveFailure(const std::filesystem::path& path, std::string_view type,
                               const std::string& error);
};

}  // namespace wp
