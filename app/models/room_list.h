#pragma once
// The list of rooms that a storey's room cache hands out.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace orvu::models {

struct Room;

// A storey's rooms as the cache hands them out: a shared list that nobody
// changes once it is made. A rebuild puts a new list into the cache and
// leaves the old one as it was, so whoever holds a handle (a loop over
// rooms() whose body calls a room setter or takes a snapshot, both of which
// rebuild) keeps that list alive and unchanged. Copying a handle shares the
// list; the rooms in it are the live records.
class RoomList {
 public:
  using Vec = std::vector<std::shared_ptr<Room>>;
  using value_type = Vec::value_type;
  using size_type = Vec::size_type;
  using const_iterator = Vec::const_iterator;
  using iterator = const_iterator;

  RoomList() = default;
  explicit RoomList(Vec rooms) : list_(std::make_shared<const Vec>(std::move(rooms))) {}
  RoomList(std::initializer_list<value_type> rooms) : RoomList(Vec(rooms)) {}
  RoomList& operator=(Vec rooms) { return *this = RoomList(std::move(rooms)); }

  const Vec& vec() const { return list_ ? *list_ : none(); }
  operator const Vec&() const { return vec(); }

  const_iterator begin() const { return vec().begin(); }
  const_iterator end() const { return vec().end(); }
  size_type size() const { return vec().size(); }
  bool empty() const { return vec().empty(); }
  const value_type& operator[](size_type i) const { return vec()[i]; }
  const value_type& at(size_type i) const { return vec().at(i); }
  const value_type& front() const { return vec().front(); }
  const value_type& back() const { return vec().back(); }
  // Lets go of the list; other holders keep it.
  void clear() { list_.reset(); }

 private:
  static const Vec& none() {
    static const Vec empty;
    return empty;
  }
  std::shared_ptr<const Vec> list_;
};

}  // namespace orvu::models
