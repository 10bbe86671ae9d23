#pragma once
// A doubly linked list of data pointers that owns its nodes and hands each element
// to a disposer when the node goes, and the program's list that can take back a node
// it made earlier (an area's label returning to its page's text list).

#include <cstdint>

namespace vorn {

class TStListNode {
 public:
  explicit TStListNode(void* data) : Data(data) {}

  void* Data;
  TStListNode* FNext = nullptr;
  TStListNode* FPrev = nullptr;
};

class TStList {
 public:
  // A plain function: every area holds a list of its labels, and a sketch holds
  // thousands of areas.
  using Disposer = void (*)(void*);

  TStList() = default;
  explicit TStList(Disposer disposer) : DisposeData(disposer) {}
  virtual ~TStList() { Clear(); }
  TStList(const TStList&) = delete;
  TStList& operator=(const TStList&) = delete;

  TStListNode* Append(void* data);
  // Links a new node before the given one; at the tail without one.
  TStListNode* InsertBefore(TStListNode* next, void* data);
  // The first node holding the element, or none.
  TStListNode* Find(const void* data) const;
  // Unlinks the node, disposes its element and frees it.
  void Delete(TStListNode* node);
  // Unlinks the node without freeing it or its element.
  void Unlink(TStListNode* node);
  void Clear();
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (TStListNode* node = Head; node; node = node == Tail ? nullptr : node->FNext)
      visit(node->Data);
  }

  TStListNode* Head = nullptr;
  TStListNode* Tail = nullptr;
  std::int32_t Count = 0;
  Disposer DisposeData = nullptr;

 protected:
  void linkAtTail(TStListNode* node);
  // Called after each node is linked, and before each is unlinked or cleared away; not
  // while the list is destroyed.
  virtual void memberLinked(TStListNode& /*node*/) {}
  virtual void memberUnlinked(TStListNode& /*node*/) {}
};

class TMyStList : public TStList {
 public:
  using TStList::TStList;

  // Links an existing node at the tail; its own next link is left as it was.
  void AppendNode(TStListNode* node);
  // The same, ending the list at the node.
  void AppendNodeBlankNext(TStListNode* node);
};

}  // namespace vorn
