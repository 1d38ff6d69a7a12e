// The answers' memory, and the Arrow structures that export it: a schema,
// one array per chunk (or all chunks as one), a stream of the chunks.
#include "answers.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "bitmap.hpp"
#include "checks/clean.hpp"
#include "checks/either.hpp"
#include "checks/reason.hpp"

namespace dakvolm::arrow {

namespace {


// The most labels a type has.
constexpr std::size_t label_limit = std::max({reason_count, finding_count, either_reason_count});

// A label type's texts.
std::span<const std::string_view> labels_of(answer_type type) noexcept {
    switch (type) {
        case answer_type::reason:
            return reason_texts;
        case answer_type::finding:
            return finding_texts;
        case answer_type::either:
            return either_reason_texts;
        default:
            return {};
    }
}

// The bytes of a label type's texts: an identifier's reasons are some of
// the reasons' texts.
constexpr std::size_t bytes_of(std::span<const std::string_view> texts) noexcept {
    std::size_t bytes = 0;
    for (const std::string_view t : texts) bytes += t.size();
    return bytes;
}
static_assert(bytes_of(reason_texts) <= 256 && bytes_of(finding_texts) <= 256 && bytes_of(either_reason_texts) <= 256,
              "every label type's texts fit a dictionary's data");

// The buffers of a dictionary of labels' texts, in the export that points at them.
struct label_strings {
    std::int32_t offsets[label_limit + 1] = {};
    char data[256] = {};
    const void* buffers[3] = {nullptr, offsets, data};

    explicit label_strings(std::span<const std::string_view> texts) noexcept {
        std::size_t at = 0;
        for (std::size_t r = 0; r < texts.size(); ++r) {
            for (const char c : texts[r]) data[at++] = c;
            offsets[r + 1] = static_cast<std::int32_t>(at);
        }
    }
};

// A schema or array whose strings and buffers are static: nothing to free.
template <class Structure>
void release_static(Structure* structure) noexcept {
    structure->release = nullptr;
}

// A parent whose private data is its dictionary, on our heap: released,
// unless its consumer moved it out, then freed with the parent.
template <class Structure>
void release_with_dictionary(Structure* structure) noexcept {
    auto* dictionary = static_cast<Structure*>(structure->private_data);
    if (dictionary->release != nullptr) dictionary->release(dictionary);
    delete dictionary;
    structure->release = nullptr;
}

struct exported_array {
    std::shared_ptr<const answer_chunk> chunk;
    const void* buffers[3] = {nullptr, nullptr, nullptr};
    ArrowArray dictionary{};
    label_strings labels{chunk->labels};
};

void release_array(ArrowArray* array) noexcept {
    auto* exported = static_cast<exported_array*>(array->private_data);
    if (exported->dictionary.release != nullptr) exported->dictionary.release(&exported->dictionary);
    delete exported;
    array->release = nullptr;
}

std::shared_ptr<const answer_chunk> widened(const answer_chunk& c);

struct exported_stream {
    answer_chunks chunks;
    answer_type type;
    std::size_t next = 0;
};

// Every chunk of a stream has one schema: where any chunk of texts has large
// offsets, every chunk is exported with them.
bool any_large(const answer_chunks& chunks) noexcept {
    return std::any_of(chunks.begin(), chunks.end(), [](const auto& c) { return c->large; });
}

int stream_schema(ArrowArrayStream* stream, ArrowSchema* out) noexcept {
    const auto& exported = *static_cast<exported_stream*>(stream->private_data);
    export_schema(exported.type, any_large(exported.chunks), out);
    return 0;
}

int stream_next(ArrowArrayStream* stream, ArrowArray* out) noexcept {
    auto& exported = *static_cast<exported_stream*>(stream->private_data);
    if (exported.next == exported.chunks.size()) {
        *out = ArrowArray{};
        return 0;
    }
    auto chunk = exported.chunks[exported.next++];
    if (chunk->offsets && !chunk->large && any_large(exported.chunks)) {
        chunk = widened(*chunk);
        if (!chunk) return ENOMEM;
    }
    export_array(std::move(chunk), exported.type, out);
    return 0;
}

const char* stream_error(ArrowArrayStream*) noexcept { return nullptr; }

void release_stream(ArrowArrayStream* stream) noexcept {
    delete static_cast<exported_stream*>(stream->private_data);
    stream->release = nullptr;
}

std::uint8_t* zeroed(std::size_t bytes) noexcept { return static_cast<std::uint8_t*>(std::calloc(bytes, 1)); }

}  // namespace

std::shared_ptr<answer_chunk> answer_chunk::allocate(std::int64_t length, bool with_validity, answer_type type,
                                                     std::size_t text_bytes, bool large) {
    // Past 2^56 rows no memory could hold them, and the sizes would overflow.
    if (length > std::int64_t{1} << 56) return nullptr;
    // calloc(0) may give NULL; one block keeps every buffer a real one.
    const std::size_t bytes = std::max<std::size_t>(bitmap_bytes(length), 64);
    const bool with_labels = is_label(type);
    const bool with_texts = type == answer_type::text;
    // A text's answers are missing wherever the row is not valid.
    with_validity = with_validity || with_texts;
    const auto rows = static_cast<std::size_t>(length);
    large = with_texts && (large || text_bytes > static_cast<std::size_t>(INT32_MAX));
    bitmap_memory values(zeroed(bytes));
    bitmap_memory validity(with_validity ? zeroed(bytes) : nullptr);
    bitmap_memory reasons(with_labels ? zeroed(8 * bytes) : nullptr);
    bitmap_memory offsets(with_texts ? zeroed((rows + 1) * (large ? 8 : 4)) : nullptr);
    bitmap_memory data(with_texts ? zeroed(std::max<std::size_t>(text_bytes, 64)) : nullptr);
    if (!values || (with_validity && !validity) || (with_labels && !reasons) || (with_texts && (!offsets || !data)))
        return nullptr;
    // One per chunk of the column: sized by the caller too, so it may throw
    // std::bad_alloc, the caller's MemoryError.
    auto chunk = std::make_shared<answer_chunk>();
    chunk->length = length;
    chunk->values = std::move(values);
    chunk->validity = std::move(validity);
    chunk->reasons = std::move(reasons);
    chunk->offsets = std::move(offsets);
    chunk->data = std::move(data);
    chunk->large = large;
    chunk->labels = labels_of(type);
    return chunk;
}

namespace {

std::int64_t offset_at(const answer_chunk& c, std::int64_t i) noexcept {
    if (c.large) return reinterpret_cast<const std::int64_t*>(c.offsets.get())[i];
    return reinterpret_cast<const std::int32_t*>(c.offsets.get())[i];
}

void set_offset(answer_chunk& c, std::int64_t i, std::int64_t at) noexcept {
    if (c.large)
        reinterpret_cast<std::int64_t*>(c.offsets.get())[i] = at;
    else
        reinterpret_cast<std::int32_t*>(c.offsets.get())[i] = static_cast<std::int32_t>(at);
}

// Appends `c`'s rows to `all` from row `at`, and its texts from byte
// `written` on, which it advances.
void append(answer_chunk& all, const answer_chunk& c, std::int64_t at, std::int64_t& written) noexcept {
    copy_bits(c.values.get(), 0, all.values.get(), at, c.length);
    if (c.validity)
        copy_bits(c.validity.get(), 0, all.validity.get(), at, c.length);
    else if (all.validity)
        set_bits(all.validity.get(), at, c.length);
    if (c.reasons) std::memcpy(all.reasons.get() + at, c.reasons.get(), static_cast<std::size_t>(c.length));
    if (c.offsets) {
        const std::int64_t first = offset_at(c, 0);
        for (std::int64_t i = 1; i <= c.length; ++i) set_offset(all, at + i, written - first + offset_at(c, i));
        const std::int64_t size = c.data_size() - first;
        std::memcpy(all.data.get() + written, c.data.get() + first, static_cast<std::size_t>(size));
        written += size;
    }
    all.null_count += c.null_count;
}

// A chunk of texts with int32_t offsets as one with int64_t offsets; NULL
// where its memory cannot be had.
std::shared_ptr<const answer_chunk> widened(const answer_chunk& c) {
    auto wide = answer_chunk::allocate(c.length, true, answer_type::text, static_cast<std::size_t>(c.data_size()), true);
    if (!wide) return wide;
    std::int64_t written = 0;
    append(*wide, c, 0, written);
    return wide;
}

}  // namespace

std::int64_t answer_chunk::data_size() const noexcept { return offsets ? offset_at(*this, length) : 0; }

std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks) {
    if (chunks.size() == 1) return chunks.front();
    std::int64_t length = 0;
    std::size_t text_bytes = 0;
    bool with_validity = false;
    // Labels of any type are laid out alike: a byte a row.
    answer_type type = answer_type::boolean;
    for (const auto& c : chunks) {
        length += c->length;
        text_bytes += static_cast<std::size_t>(c->data_size());
        with_validity = with_validity || c->validity != nullptr;
        if (c->reasons) type = answer_type::reason;
        if (c->offsets) type = answer_type::text;
    }
    auto all = answer_chunk::allocate(length, with_validity, type, text_bytes);
    if (!all) return all;
    if (!chunks.empty()) all->labels = chunks.front()->labels;
    std::int64_t at = 0;
    std::int64_t written = 0;
    for (const auto& c : chunks) {
        append(*all, *c, at, written);
        at += c->length;
    }
    return all;
}

std::span<const std::string_view> label_texts(answer_type type) noexcept { return labels_of(type); }

void export_schema(answer_type type, bool large, ArrowSchema* out) {
    // Its strings are static.
    if (type == answer_type::boolean || type == answer_type::text) {
        const char* format = type == answer_type::boolean ? "b" : large ? "U" : "u";
        *out = ArrowSchema{format, "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, nullptr, release_static, nullptr};
        return;
    }
    auto* dictionary = new ArrowSchema{"u", "", nullptr, 0, 0, nullptr, nullptr, release_static, nullptr};
    *out = ArrowSchema{"c", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, dictionary, release_with_dictionary, dictionary};
}

void export_array(std::shared_ptr<const answer_chunk> chunk, answer_type type, ArrowArray* out) {
    auto* exported = new exported_array{std::move(chunk)};
    const answer_chunk& c = *exported->chunk;
    exported->buffers[0] = c.validity.get();
    std::int64_t buffers = 2;
    ArrowArray* dictionary = nullptr;
    if (type == answer_type::boolean) {
        exported->buffers[1] = c.values.get();
    } else if (type == answer_type::text) {
        exported->buffers[1] = c.offsets.get();
        exported->buffers[2] = c.data.get();
        buffers = 3;
    } else {
        exported->buffers[1] = c.reasons.get();
        exported->dictionary = ArrowArray{std::ssize(c.labels), 0, 0, 3, 0, exported->labels.buffers, nullptr,
                                          nullptr, release_static, nullptr};
        dictionary = &exported->dictionary;
    }
    *out = ArrowArray{c.length, c.validity ? c.null_count : 0, 0, buffers, 0, exported->buffers, nullptr, dictionary,
                      release_array, exported};
}

void export_stream(answer_chunks chunks, answer_type type, ArrowArrayStream* out) {
    *out = ArrowArrayStream{stream_schema, stream_next, stream_error, release_stream,
                            new exported_stream{std::move(chunks), type, 0}};
}

}  // namespace dakvolm::arrow
