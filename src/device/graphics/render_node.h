#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace pellmar::render {

/// What the nodes are told when a frame's 3D drawing begins.
struct context_t {
  double dt = 0.0; ///< The frame's time step in seconds.
};

/// One of the passes that the 3D scene is drawn in.
struct pass_t {
  std::int32_t number = 0;
  bool offscreen =
      false; ///< The pass draws a reflection or another view than the main one.
};

/// Something that takes part in the 3D scene.
class node_t {
public:
  explicit node_t(float priority = 1.0f) : priority_(priority) {}
  node_t(const node_t &) = delete;
  node_t &operator=(const node_t &) = delete;
  virtual ~node_t() = default;

  /// Called once a frame, before the passes.
  virtual void render(const context_t & /*context*/) {}

  /// Called for every pass; a node draws in those that suit it.
  virtual void render_pass(const pass_t &pass) = 0;

  /// Nodes with a higher priority come first.
  float render_priority() const { return priority_; }
  void set_render_priority(float priority);

private:
  float priority_;
};

/// Runs render nodes by priority, those of equal priority in the order they
/// came. It does not keep them alive. A node may add, remove and destroy nodes,
/// and run the container again.
class container_t {
public:
  container_t() = default;
  container_t(const container_t &) = delete;
  container_t &operator=(const container_t &) = delete;

  void push(const std::shared_ptr<node_t> &node);
  /// False when the node is not in the container.
  bool remove(const node_t *node);
  void clear();

  /// The entries, including those of dead nodes that no run has swept yet.
  std::size_t size() const { return nodes_.size(); }

  void render(const context_t &context);
  void render_pass(const pass_t &pass);

private:
  template <class Visit> void run(Visit visit);
  void sort_if_changed();

  std::list<std::weak_ptr<node_t>> nodes_;
  int depth_ = 0;
  std::uint32_t sorted_at_ = 0;
};

} // namespace pellmar::render
