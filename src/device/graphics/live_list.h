#pragma once

#include "device/graphics/application.h"

#include <algorithm>
#include <mutex>
#include <vector>

/// The living objects of one kind, oldest first. They add and remove themselves; a walk must hold
/// the graphics lock.
template <class T>
class LiveList {
public:
    /// Never destroyed, so that an object with static storage can still leave it.
    static std::vector<T*>& All()
    {
        static auto& objects = *new std::vector<T*>;
        return objects;
    }

    static void Add(T* object)
    {
        const std::lock_guard lock(GraphicsLock());
        All().push_back(object);
    }

    static void Remove(T* object)
    {
        const std::lock_guard lock(GraphicsLock());
        std::erase(All(), object);
    }
};
