/*
 * Breaks a copied picture into a grid of pieces and lets them fly off one after another.
 * cBreakingEffect keeps a hidden copy of the picture for the look and a hidden prototype for the
 * motion; prepareParticles joins the two and clones a piece per cell. Cut pieces wait in m_pieces,
 * where m_next_piece is the border between released and waiting ones. A released piece moves
 * itself in process and raises a finished flag, which destroyFunc passes on to the particle
 * system. loadXML has to run before prepareParticles, which uses its grid and motion values.
 */
#include "effects/breaking_effect.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "core/timer.h"
#include "files/xml.h"

using namespace Engine;

namespace
{

// An attribute into _value when the node has it; absent leaves the value.
template <class T>
void readAttribute(iXML* _xml_doc, const char16_t* _name, T& _value)
{
    fromString(_value, (*_xml_doc)[_name]);
}

}  // namespace

cBreakingParticle::cBreakingParticle(cView* _parent) : cPicture(_parent) {}

// The pieces are cloned through this constructor, so a new motion field reaches them only when it
// is listed here.
cBreakingParticle::cBreakingParticle(const cBreakingParticle& _other)
    : cPicture(_other),
      m_limit_height(_other.m_limit_height),
      m_fade_height(_other.m_fade_height),
      m_life_time(_other.m_life_time),
      m_rotation_speed(_other.m_rotation_speed),
      m_gravity(_other.m_gravity)
{
}

cBreakingParticle::~cBreakingParticle() noexcept(false) = default;

void cBreakingParticle::process()
{
    GUARD_BEGIN
    const Float t = getFrameDt();
    // Speed changes before the move, so this frame's gravity already counts: from rest, gravity 10
    // and 0.1 s give speed 1 and a step of 0.1.
    m_speed.y += t * m_gravity;
    setPosition(getPosition() + m_speed * t);
    // The move above has flagged the control for its rebuild already.
    m_angle += t * m_rotation_speed;
    const Float y = getPosition().y;
    if (y > m_fade_height + m_origin.y)
        setAlpha(1.0f - y / (m_limit_height + m_origin.y));
    // Passing the limit uses up the whole life; the addition below then carries m_lived over the
    // strict comparison in the same frame, given a frame time above 0.
    if (y > m_limit_height + m_origin.y)
        m_lived = m_life_time;
    m_lived += t;
    if (m_lived > m_life_time)
        m_finished = true;
    GUARD_END("void cBreakingParticle::process()")
}

void cBreakingParticle::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    Vector2 life_range(0.0f, 0.0f);
    Vector2 rotation_range(0.0f, 0.0f);
    readAttribute(_xml_doc, u"Gravity", m_gravity);
    readAttribute(_xml_doc, u"Speed", m_speed);
    readAttribute(_xml_doc, u"LiveTime", life_range);
    readAttribute(_xml_doc, u"DisappearanceY", m_fade_height);
    readAttribute(_xml_doc, u"LimitByY", m_limit_height);
    readAttribute(_xml_doc, u"RotateSpeed", rotation_range);
    const Float sign = randomInt(0, 2) == 1 ? 1.0f : -1.0f;
    rotation_range *= sign;
    m_rotation_speed = randomFloat(rotation_range.x, rotation_range.y);
    // Drawn once on the prototype, so its clones share one limit: 500 becomes a value between 450
    // and 500.
    m_limit_height *= randomFloat(0.9f, 1.0f);
    m_life_time = randomFloat(life_range.x, life_range.y);
    GUARD_END("void cBreakingParticle::loadXML(iXML *xml_doc)")
}

cBreakingEffect::cBreakingEffect(cView* _parent, const cPicture* _proto)
    : cParticleSystem<cBreakingParticle>(_parent, nullptr, &cBreakingEffect::destroyFunc, 0.0f)
{
    GUARD_BEGIN
    if (!_proto)
        throw "No picture to break.";
    m_picture = new cPicture(*_proto);
    m_picture_frame = m_picture->getAnimFrame();
    m_picture->setParent(this);
    m_picture->disable();
    m_picture->hide();
    m_prototype = new cBreakingParticle(this);
    m_prototype->disable();
    m_prototype->hide();
    GUARD_END("cBreakingEffect::cBreakingEffect(cView *_parent, const cPicture *_proto)")
}

cBreakingEffect::~cBreakingEffect() noexcept(false)
{
    // The released pieces belong to the particle system (or are gone);
    // the rest were never anybody else's.
    for (std::size_t i = m_next_piece; i < m_pieces.size(); ++i)
        delete m_pieces[i];
    m_pieces.clear();
}

void cBreakingEffect::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    m_prototype->loadXML(_xml_doc);
    readAttribute(_xml_doc, u"BreakColumns", m_columns);
    readAttribute(_xml_doc, u"BreakRows", m_rows);
    // A grid without columns or rows would divide the picture by 0.
    if (m_columns == 0)
        m_columns = 1;
    if (m_rows == 0)
        m_rows = 1;
    readAttribute(_xml_doc, u"RandAngle", m_random_angle);
    Float frequency = 0.0f;
    readAttribute(_xml_doc, u"Frequency", frequency);
    setFrequency(frequency);
    GUARD_END("void cBreakingEffect::loadXML(iXML *xml_doc)")
}

void cBreakingEffect::prepareParticles()
{
    GUARD_BEGIN
    const Vector2 size = m_picture->getSize();
    const Vector2 piece_size(size.x / Float(m_columns), size.y / Float(m_rows));
    const UInt sheet_columns = m_picture->getAnimColumns() == 0 ? 1 : m_picture->getAnimColumns();
    const UInt sheet_rows = m_picture->getAnimRows() == 0 ? 1 : m_picture->getAnimRows();
    const UInt tile_column = m_picture_frame % sheet_columns;
    const UInt tile_row = m_picture_frame / sheet_columns;
    // The upper left cell of the shown tile, counted on the sheet after every tile is split into
    // the grid. For a sheet of 4 x 2 tiles, frame 5 and a 3 x 2 grid, the tile is column 1, row 1,
    // which gives 3 * (1 + 1 * 4 * 2) = 27: row 2, column 3 of a sheet 12 cells wide.
    const UInt first_index = m_columns * (tile_column + tile_row * sheet_columns * m_rows);
    const Vector2 first_centre = m_position - size * 0.5f + piece_size * 0.5f;

    // Only the cState part is assigned, so the gravity, heights and spin from loadXML stay.
    static_cast<cState&>(*m_prototype) = static_cast<const cState&>(*m_picture);
    m_prototype->setSize(piece_size);
    const UInt frames = m_columns * m_rows * sheet_columns * sheet_rows;
    m_prototype->setAnimColumns(sheet_columns * m_columns);
    m_prototype->setAnimRows(sheet_rows * m_rows);
    m_prototype->setFramesCount(frames);
    m_prototype->setLength(Float(frames));
    m_prototype->setColor(m_picture->getColor());

    m_pieces.reserve(std::size_t(m_columns) * m_rows);
    for (UInt r = 0; r < m_rows; ++r)
    {
        for (UInt c = 0; c < m_columns; ++c)
        {
            // One piece row down is a full row of the split sheet: with the numbers above, c = 2
            // and r = 1 give 27 + 2 + 12 = 41.
            const UInt index = first_index + c + r * m_columns * sheet_columns;
            auto* piece = new cBreakingParticle(*m_prototype);
            m_pieces.push_back(piece);
            piece->setDeep(m_picture->getDeep());
            // The effect's position, not the piece's own, so fade and limit lie at the same screen
            // heights for the whole grid.
            piece->setOrigin(m_position);
            piece->setPosition(first_centre +
                               piece_size.multiplyComponents(Vector2(Float(c), Float(r))));
            piece->setFrameIndex(index);
            piece->setAnimFrame(index);
            piece->hide();
        }
    }
    GUARD_END("void cBreakingEffect::prepareParticles()")
}

cBreakingParticle* cBreakingEffect::generateParticle()
{
    GUARD_BEGIN
    // Past the last piece, or before the cutting: the emission stops here.
    if (m_next_piece >= m_pieces.size())
        return nullptr;
    cBreakingParticle* piece = m_pieces[m_next_piece];
    ++m_next_piece;
    Vector2 speed = m_prototype->getSpeed();
    speed.rotate(randomFloat(-m_random_angle, m_random_angle));
    piece->setSpeed(speed);
    // Replaces the life cloned from the prototype. The divisions are between integers: for a 3 x 2
    // grid, m_next_piece from 1 to 5 gives 0, and 6 gives 1.
    piece->setLiveTime(1.2f - Float(m_next_piece / m_columns / m_rows));
    piece->show();
    piece->enable();
    return piece;
    GUARD_END("cBreakingParticle *cBreakingEffect::generateParticle()")
}

void cBreakingEffect::generateParticles(UInt _count)
{
    GUARD_BEGIN
    for (UInt i = 0; i < _count; ++i)
    {
        cBreakingParticle* piece = generateParticle();
        if (!piece)
            break;
        // From here the system owns the piece; the destructor skips it because m_next_piece has
        // moved on.
        m_particles.push_back(piece);
    }
    GUARD_END("void cBreakingEffect::generateParticles(UInt count)")
}

Bool cBreakingEffect::destroyFunc(cBreakingParticle* _particle)
{
    GUARD_BEGIN
    return _particle->isFinished();
    GUARD_END("Bool cBreakingEffect::destroyFunc(cBreakingParticle *_particle)")
}
