#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform {

// Interned names: each distinct name is stored once and handed out as a view that stays valid
// for the table's life, so recorders can keep names of objects that are long gone without
// copying a string per entry. Looking up a name already held does not allocate.
class NameTable {
public:
    std::string_view Intern(std::string_view name) {
        if (auto it = index_.find(name); it != index_.end()) return *it;
        const std::string& stored = names_.emplace_back(name);
        return *index_.insert(std::string_view(stored)).first;
    }

private:
    std::deque<std::string> names_;  // a deque never moves what it holds
    std::unordered_set<std::string_view> index_;
};

}  // namespace platform
