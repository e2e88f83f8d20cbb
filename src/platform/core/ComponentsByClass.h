#pragma once
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The App's components grouped by the classes that game code looks for, each group in creation
// order, so finding a component by class tests only the members of that class instead of asking
// every component of the scene whether it is one. A class's group is made on its first query and
// kept up to date lazily: a query first tests the components made since the previous query of
// that class. Dead components stay in a group (callers skip them, as they skip them in the App's
// own list) until the App sweeps them away. A query updates the groups, so, like the rest of the
// App, it is for one thread at a time.
class ComponentsByClass {
public:
    // One component of a group, with its address as the group's class (the class may be an
    // interface the component also derives from, at another address).
    struct Member {
        Component* component;
        void* typed;
    };

    // The components of class T (or derived) among `all`, which only ever grows at its end
    // between sweeps.
    template <class T>
    const std::vector<Member>& of(const std::vector<Component*>& all) {
        Group& group = groups_[&typeid(T)];  // a class with two type_info objects just gets two groups
        if (!group.cast) group.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        group.catchUp(all);
        return group.members;
    }

    // Removes the components for which `dead` holds from `all` and from every group.
    template <class Dead>
    void sweep(std::vector<Component*>& all, Dead dead) {
        for (auto& [type, group] : groups_) {
            group.catchUp(all);
            std::erase_if(group.members, [&dead](const Member& m) { return dead(m.component); });
        }
        std::erase_if(all, dead);
        for (auto& [type, group] : groups_) group.scanned = all.size();
    }

private:
    struct Group {
        void* (*cast)(Component*) = nullptr;
        std::vector<Member> members;
        size_t scanned = 0;  // how many of the App's components have been tested

        void catchUp(const std::vector<Component*>& all) {
            for (; scanned < all.size(); ++scanned) {
                if (void* typed = cast(all[scanned])) members.push_back({all[scanned], typed});
            }
        }
    };
    std::unordered_map<const std::type_info*, Group> groups_;
};

}  // namespace engine
