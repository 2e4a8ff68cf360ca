// Where a raw-mode GPS receiver sends what it hears: the window side implements it
// (the GPS options screen shows each sentence while a port is tested).
#pragma once

#include <string>

class GpsNotifyTarget {
 public:
  // Called on the receiver's reader thread for every complete sentence, in the order
  // they arrived, with the command number the receiver was created with. `sentence`
  // is the target's own copy: the bytes as received from "$" through the line feed
  // (at most 100, code page 1252 at best). Queue it and return; never wait for the
  // main thread, which may be stopping the receiver at that moment.
  virtual void PostGpsSentence(int command, std::string sentence) = 0;

 protected:
  ~GpsNotifyTarget() = default;
};
