// The names of one folder kept in one piece of memory, and their sort into name order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zeziver {

// A folder of 100,000 files costs little more than the bytes of its names: a command that
// walks a whole collection keeps every folder's listing until its last file is read. Names
// are added, then sorted once; only then are they reached by index.
class name_list {
  public:
    // regular: the folder entry said the name is a regular file (no link, no device), so a
    // reader may open it without asking its kind first. A name is at most 255 bytes long,
    // as a folder entry's name is.
    void add(std::string_view name, bool regular = false);
    // Into name order (see name_order_less), each name's case folded once for the sort.
    void sort();

    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string_view operator[](std::size_t i) const { return name_at(starts_[i]); }
    bool is_regular(std::size_t i) const { return bytes_.get()[starts_[i] + 1] != 0; }
    std::vector<std::string> strings() const;

  private:
    // Each name is stored as a byte of length and a byte of kind, then its bytes.
    static constexpr std::size_t name_header = 2;
    struct free_bytes {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    std::string_view name_at(std::uint32_t start) const;

    // Grown by realloc, which moves a large block by remapping it: a listing never needs its
    // old and new copies at once.
    std::unique_ptr<char, free_bytes> bytes_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    std::vector<std::uint32_t> starts_; // in name order, made by sort
};

} // namespace zeziver
