/* A COM interface pointer released when it goes out of scope. */
#ifndef TEXWARP_COM_POINTER_H
#define TEXWARP_COM_POINTER_H

template <typename T>
struct Com {
  T *p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T **out() { return &p; }
  T *operator->() const { return p; }
};

#endif
