// The owning doubly linked list of data pointers, and the list that takes back a node it made.

#include "app/model/st_list.h"

namespace vorn {

void TStList::linkAtTail(TStListNode* node) {
  node->FPrev = Tail;
  (Tail ? Tail->FNext : Head) = node;
  Tail = node;
  ++Count;
  memberLinked(*node);
}

TStListNode* TStList::Append(void* data) {
  auto* node = new TStListNode(data);
  linkAtTail(node);
  return node;
}

TStListNode* TStList::InsertBefore(TStListNode* next, void* data) {
  if (!next) return Append(data);
  auto* node = new TStListNode(data);
  TStListNode* previous = next == Head ? nullptr : next->FPrev;
  node->FPrev = previous;
  node->FNext = next;
  (previous ? previous->FNext : Head) = node;
  next->FPrev = node;
  ++Count;
  memberLinked(*node);
  return node;
}

TStListNode* TStList::Find(const void* data) const {
  for (TStListNode* node = Head; node; node = node == Tail ? nullptr : node->FNext)
    if (node->Data == data) return node;
  return nullptr;
}

void TStList::Unlink(TStListNode* node) {
  memberUnlinked(*node);
  // The ends are known from the list: a node taken back may still point on.
  TStListNode* previous = node == Head ? nullptr : node->FPrev;
  TStListNode* next = node == Tail ? nullptr : node->FNext;
  (previous ? previous->FNext : Head) = next;
  (next ? next->FPrev : Tail) = previous;
  node->FNext = node->FPrev = nullptr;
  --Count;
}

void TStList::Delete(TStListNode* node) {
  Unlink(node);
  if (DisposeData) DisposeData(node->Data);
  delete node;
}

void TStList::Clear() {
  // The walk stops at the tail: a node taken back by AppendNode may still point on.
  TStListNode* node = Head;
  while (node) {
    TStListNode* next = node == Tail ? nullptr : node->FNext;
    memberUnlinked(*node);
    if (DisposeData) DisposeData(node->Data);
    delete node;
    node = next;
  }
  Head = Tail = nullptr;
  Count = 0;
}

void TMyStList::AppendNode(TStListNode* node) { linkAtTail(node); }

void TMyStList::AppendNodeBlankNext(TStListNode* node) {
  AppendNode(node);
  node->FNext = nullptr;
}

}  // namespace vorn
