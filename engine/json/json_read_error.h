#pragma once
// A JSON record that cannot be read: "<source>: <JSON pointer>: <what is wrong>", or
// "<source>: not valid JSON: <where>" when the text does not parse.

#include <stdexcept>

namespace Engine {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
