#pragma once

#include <cstddef>
#include <string>

#include "engine/RunEvents.h"

namespace orvanta {

// Told how a tree's pass goes folder by folder; each folder's own passes go to the run's
// RunEvents as usual. Every call has a default that does nothing.
class TreeEvents {
public:
    virtual ~TreeEvents() = default;

    // A pass over the tree begins: the folders it will take and the entries they hold
    // altogether (0 while not known: planning and restoring discover them as they go).
    virtual void treeStarted(Pass, std::size_t /*folders*/, std::size_t /*entries*/) {}
    // A folder's turn begins; number counts from 1, relative is its path below the top.
    virtual void folderStarted(std::size_t /*number*/, const std::string& /*relative*/) {}
    virtual void treeFinished(Pass) {}
};

}  // namespace orvanta
