/*
 * Fills a tree of cXML nodes from an open file and answers lookups on it. readFromFile brings the
 * bytes into a buffer and passes them on as binary or text by their first byte. Nodes come from
 * makeNode, either inside a cXMLStore or from the heap, and sNodeDelete frees each the matching
 * way. Texts and attributes may stay in their parsed UTF-8 form until first read, so even const
 * lookups can change a node. The read buffer, its flag and the attribute iterator are shared by
 * all documents without a lock, so use from two threads at once would clash.
 */
#include "files/xml.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "base/error.h"
#include "files/xml_parse_state.h"

namespace Engine
{

namespace
{

// Loading the many layout files of a screen reads each of them into this one
// buffer. A document read while another one is still being parsed from it (an
// include) gets a buffer of its own.
const std::size_t kSharedBufferSize = 1048576;
Bool s_read_buffer_used = false;

std::vector<Byte>& sharedReadBuffer()
{
    // Made at the first read and kept for the whole run. It grows to the largest file that needed
    // it and is not shrunk here.
    static std::vector<Byte> s_buffer(kSharedBufferSize, 0);
    return s_buffer;
}

// Frees the shared buffer however the read ends.
class cSharedBufferLease
{
public:
    ~cSharedBufferLease()
    {
        // A nested read that used its own buffer holds nothing, so its lease must leave the flag
        // set for the outer read.
        if (m_held)
            s_read_buffer_used = false;
    }
    Byte* take(std::size_t _size)
    {
        std::vector<Byte>& buffer = sharedReadBuffer();
        // Growing may move the storage, which is harmless only because the caller checks the flag
        // first, so no parse is still reading from it.
        if (buffer.size() < _size)
            buffer.resize(_size);
        s_read_buffer_used = true;
        m_held = true;
        return buffer.data();
    }

private:
    Bool m_held = false;
};

const WString& sharedEmptyText()
{
    static const WString s_empty;
    return s_empty;
}

iXML::ATTRIBUTE_MAP::const_iterator s_attribute_iterator;

}  // namespace

cXML::cXML() : iResource(String()) {}

cXML::cXML(iFile* file) : iResource(String())
{
    GUARD_BEGIN
    String error;
    if (!readFromFile(file, error))
        throw error;
    GUARD_END("cXML::cXML( const iFile *file )")
}

cXML::cXML(const char* s, int len) : iResource(String())
{
    GUARD_BEGIN
    String error;
    readFromMemory(s, len, error);
    GUARD_END("cXML::cXML(const char *s, int len)")
}

// The children go with their members; there is nothing else to free.
cXML::~cXML() {}

Bool cXML::readFromFile(iFile* file, String& error)
{
    GUARD_BEGIN
    error.clear();
    const ULong size = file->getSize();
    if (size == 0)
    {
        error = "The file is empty.";
        return false;
    }

    // Declared outside the branch so the buffer stays taken until parsing returns, not just until
    // the bytes are read.
    cSharedBufferLease lease;
    std::vector<Byte> own;
    Byte* data;
    if (!s_read_buffer_used)
    {
        data = lease.take(size);
    }
    else
    {
        own.resize(size);
        data = own.data();
    }

    // Only the bytes read are parsed: after a short read the rest of the
    // shared buffer still holds an earlier file.
    const ULong read = file->read(data, size);
    // Must come before data[0] is looked at: with nothing read, that byte would belong to an
    // earlier file or be filler.
    if (read == 0)
    {
        error = "The file could not be read.";
        return false;
    }
    if (data[0] == '>')
        return readBinaryRecord(data, read, true, error) != 0;
    return readFromMemory(reinterpret_cast<const char*>(data), Int(read), error);
    GUARD_END("cXML::readFromFile")
}

Bool cXML::release()
{
    return true;
}

eResourceType cXML::getType() const
{
    return RT_XML;
}

void sNodeDelete::operator()(cXML* _node) const
{
    // A store node was built by placement new, so delete would hand the allocator memory it never
    // gave out.
    if (_node->m_in_store)
        _node->~cXML();
    else
        delete _node;
}

void cXML::clear()
{
    m_attributes.clear();
    m_children.clear();
    m_value.reset();
    // The stored text is only forgotten, not freed, as its bytes belong to the store. m_store
    // itself is left alone here.
    m_stored_value = nullptr;
    m_stored_value_length = 0;
}

TAG_MAP::pointer cXML::makeNode(cXMLStore* _store)
{
    if (!_store)
        return TAG_MAP::pointer(new cXML());
    void* place = _store->allocateBytes(sizeof(cXML), alignof(cXML));
    TAG_MAP::pointer node(new (place) cXML());
    // Set before the pointer leaves, since sNodeDelete chooses by this flag.
    node->m_in_store = true;
    return node;
}

void cXML::addChild(std::string_view _name, TAG_MAP::pointer&& _child, cXMLStore* _store)
{
    // Added after the children of an equal name: document order.
    m_children.emplace(_name, std::move(_child), _store);
}

cXMLStore& cXML::ownStore(std::size_t _first_block)
{
    // The size hint counts only on the first call: 300 gives a first block of 1024 bytes, 200000
    // one of 65536. Later blocks have at least the pooled size.
    if (!m_store)
        m_store = std::make_unique<cXMLStore>(
            std::clamp<std::size_t>(_first_block, 1024, cXMLStore::kPooledBlockSize),
            cXMLStore::kPooledBlockSize);
    return *m_store;
}

const WString& cXML::value() const
{
    if (m_stored_value)
    {
        // The string is completed before the stored pointer is dropped, so an allocation failure
        // here loses no text.
        auto text = std::make_unique<WString>();
        appendWide(*text, m_stored_value, m_stored_value_length);
        m_value = std::move(text);
        m_stored_value = nullptr;
        m_stored_value_length = 0;
    }
    return m_value ? *m_value : sharedEmptyText();
}

WString& cXML::valueToChange()
{
    // Called for its side effect: a text still in UTF-8 must become the string first, or later
    // reads would overwrite the change with it.
    value();
    if (!m_value)
        m_value = std::make_unique<WString>();
    return *m_value;
}

cXML* cXML::firstChild(std::string_view _prop_name) const
{
    // lower_bound gives the first name not less than the one asked for. With children a, c, c,
    // asking for b lands on c, hence the name check.
    auto found = m_children.lower_bound(_prop_name);
    if (found == m_children.end() || found->first != _prop_name)
        return nullptr;
    return found->second.get();
}

UInt cXML::get(const String& _prop_name, TAG_LIST& _res) const
{
    GUARD_BEGIN
    UInt count = 0;
    auto range = m_children.equal_range(_prop_name);
    for (auto it = range.first; it != range.second; ++it, ++count)
        _res.push_back(it->second.get());
    return count;
    GUARD_END("UInt cXML::get(const String &_prop_name, TAG_LIST &_res) const")
}

Bool cXML::get(const String& _prop_name, iXML*& _res) const
{
    cXML* child = firstChild(_prop_name);
    if (!child)
        return false;
    _res = child;
    return true;
}

Bool cXML::get(UInt _index, iXML*& _res, String* _name) const
{
    GUARD_BEGIN
    if (_index >= m_children.size())
        return false;
    // Positions follow name order: for children b, a, b in the file, 0 is a, 1 the first b and 2
    // the second b.
    auto it = std::next(m_children.begin(), _index);
    _res = it->second.get();
    if (_name)
        _name->assign(it->first);
    return true;
    GUARD_END("Bool cXML::get(UInt _index, iXML *&_res, String *_name) const")
}

UInt cXML::getAll(const String& _prop_name, TAG_LIST& _res)
{
    get(_prop_name, _res);
    // This node's own matches come first, then each child's subtree in turn. The result also
    // counts entries the list held before the call.
    for (auto& entry : m_children)
        entry.second->getAll(_prop_name, _res);
    return UInt(_res.size());
}

const WString& cXML::operator[](const char16_t* _prop_name) const
{
    GUARD_BEGIN
    return (*this)[WString(_prop_name ? _prop_name : u"")];
    GUARD_END("WString cXML::operator[](const wchar_t *_prop_name) const")
}

const WString& cXML::operator[](const WString& _prop_name) const
{
    GUARD_BEGIN
    auto found = m_attributes.find(_prop_name);
    if (found == m_attributes.end())
        return sharedEmptyText();
    return found->second;
    GUARD_END("WString cXML::operator[](const WString &_prop_name) const")
}

UInt cXML::getNodeCount() const
{
    GUARD_BEGIN
    return UInt(m_children.size());
    GUARD_END("UInt cXML::getNodeCount() const")
}

UInt cXML::getNodeCount(const String& _prop_name) const
{
    GUARD_BEGIN
    return UInt(m_children.count(_prop_name));
    GUARD_END("UInt cXML::getNodeCount(const String &_prop_name) const")
}

UInt cXML::getAttributeCount() const
{
    // Counting leaves unread attributes in their stored form; no strings are made.
    return UInt(m_attributes.size());
}

UInt cXML::getChildCount() const
{
    return UInt(m_children.size());
}

TAG_MAP::iterator cXML::getFirst()
{
    // On a node without children this is the end iterator, so check getChildCount before
    // dereferencing it.
    GUARD_BEGIN
    return m_children.begin();
    GUARD_END("TAG_LIST::iterator cXML::getFirst()")
}

const iXML::ATTRIBUTE_MAP& cXML::getAttributes() const
{
    return m_attributes;
}

iXML::ATTRIBUTE_MAP::const_iterator* cXML::operator[](UInt _index) const
{
    GUARD_BEGIN
    if (_index >= m_attributes.size())
        return nullptr;
    // One iterator serves all nodes, so two results held at once are the same pointer and both
    // show the later attribute. Copy the iterator out to keep it.
    s_attribute_iterator = std::next(m_attributes.begin(), _index);
    return &s_attribute_iterator;
    GUARD_END("iXML::ATTRIBUTE_MAP::const_iterator *cXML::operator[](UInt _index) const")
}

iXML::ATTRIBUTE_MAP::const_iterator cXML::getFirstAttribute() const
{
    GUARD_BEGIN
    return m_attributes.begin();
    GUARD_END("iXML::ATTRIBUTE_MAP::const_iterator cXML::getFirstAttribute() const")
}

}  // namespace Engine
