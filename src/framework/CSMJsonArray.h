// framework/CSMJsonArray.h
#pragma once

// A JSON array of the facade: a vector of values. A value of another kind than asked for
// gives the getter's default; an index at or past `size()` raises std::out_of_range.
// Nested containers are shared, not copied.

#include <boost/any.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CSMJsonObject;

class CSMJsonArray {
public:
    using Values = std::vector<boost::any>;

    std::size_t size() const { return values.size(); }
    std::string getString(std::size_t index) const;
    double getNumber(std::size_t index) const;
    bool getBool(std::size_t index) const;
    std::shared_ptr<CSMJsonObject> getObject(std::size_t index) const;
    std::shared_ptr<CSMJsonArray> getArray(std::size_t index) const;

    // Each appends; an int is stored as a double.
    void addValue(const std::string& value);
    void addValue(const char* value);
    void addValue(double value);
    void addValue(int value);
    void addValue(bool value);
    void addValue(std::shared_ptr<CSMJsonObject> value);
    void addValue(std::shared_ptr<CSMJsonArray> value);
    // Appends `value` when it is of a kind `CSMJsonValue::accept` takes; ignores it otherwise.
    void addAnyValue(const boost::any& value);

    const Values& getValues() const { return values; }

    // The array as compact JSON text (see `CSMJsonValue::appendText`).
    std::string getJsonString() const;

private:
    friend class CSMJsonBuilder;
    friend class CSMJsonValue;

    template <class T>
    const T* find(std::size_t index) const;
    void appendJsonText(std::string& out, int depth) const;

    Values values;
};
