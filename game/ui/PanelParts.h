#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElementDesc.h"
#include "game/ui/UiLayouts.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

/// What an element named by a layout field must carry.
enum class ElementKind { Any, Image, Text, Button, Toggle, Slider };

/// What a layout field holds: the name of an element of the file's "root", a number, a curve, the name
/// of another interface file's template, a text, a pair of numbers ([x, y]), a colour, a list of element
/// names, the list of a bar's panel buttons, or sprite names (one, or a list of a given length). None
/// marks a step of the build that reads no field.
enum class FieldKind {
    Element,
    Number,
    Curve,
    Template,
    String,
    Vector,
    Color,
    ElementList,
    BarButtons,
    Sprite,
    None
};

/// What an interface file is: a view or popup (a "root" element tree, fade durations), a part that other
/// panels build from (a "root"), or values only (no "root").
enum class PanelRole { View, Part, Values };

/// The bound of every layout number that declares no range of its own: far beyond any position in the
/// 1080x1920 layout, any duration or any factor a layout needs, and small enough that sums and products
/// of a few of them stay exact and finite.
inline constexpr float c_LayoutNumberLimit = 1e6f;

/// One field of an interface file, as the layout loader and the content check read it.
struct PanelField {
    const char* field;
    FieldKind fieldKind;
    ElementKind elementKind = ElementKind::Any;
    /// For a template field: the interface file whose template it must name.
    const char* templatePanel = nullptr;
    /// For a number or a pair: the range every number must lie in.
    float min = -c_LayoutNumberLimit;
    float max = c_LayoutNumberLimit;
    /// For a sprite field: 0 for one name, else the exact length of its list.
    std::size_t spriteCount = 0;
    /// For a panel built on one of this panel's elements: its own fields, read from the same file.
    std::vector<PanelField> (*subFields)() = nullptr;
};

/// A panel being built from its layout: its root object and its layout file, to find what the fields
/// name.
class BuiltPanel {
public:
    BuiltPanel(engine::GameObject& _Root, const UiPanelLayout& _Layout) : m_Root(_Root), m_Layout(_Layout) {
        if (_Layout.root) {
            engine::BuildUiElementInto(_Root, *_Layout.root);
        }
    }

    engine::GameObject& Root() const { return m_Root; }
    const UiPanelLayout& Layout() const { return m_Layout; }

    /// The object of the element the field names (the root itself when it names the root), or nullptr.
    engine::GameObject* Object(std::string_view _Field) const {
        const std::string& name = m_Layout.Element(_Field);
        if (m_Layout.root && name == m_Layout.root->name) {
            return &m_Root;
        }
        return engine::FindDescendant(m_Root, name);
    }

    /// The rectangles of the elements a list field names, in order (nullptr for a name not found).
    std::vector<engine::RectTransform*> Rects(std::string_view _Field) const {
        std::vector<engine::RectTransform*> rects;
        for (const std::string& name : m_Layout.ElementList(_Field)) {
            engine::GameObject* object = engine::FindDescendant(m_Root, name);
            rects.push_back(object != nullptr ? &engine::EnsureRectTransform(*object) : nullptr);
        }
        return rects;
    }

    /// What a member of type T holds for the field: the object, its rect transform, or its component T.
    template <class T>
    T* Part(std::string_view _Field) const {
        engine::GameObject* object = Object(_Field);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else if constexpr (std::is_same_v<T, engine::RectTransform>) {
            return object != nullptr ? &engine::EnsureRectTransform(*object) : nullptr;
        } else {
            return object != nullptr ? object->GetComponent<T>() : nullptr;
        }
    }

private:
    engine::GameObject& m_Root;
    const UiPanelLayout& m_Layout;
};

/// The kind of element a member of type T needs.
template <class T>
constexpr ElementKind ElementKindOf() {
    if constexpr (std::is_same_v<T, engine::Image>) {
        return ElementKind::Image;
    } else if constexpr (std::is_same_v<T, engine::TextLabel>) {
        return ElementKind::Text;
    } else if constexpr (std::is_same_v<T, engine::Button>) {
        return ElementKind::Button;
    } else if constexpr (std::is_same_v<T, engine::Toggle>) {
        return ElementKind::Toggle;
    } else if constexpr (std::is_same_v<T, engine::Slider>) {
        return ElementKind::Slider;
    } else {
        return ElementKind::Any;
    }
}

/// One row of a panel's table: a field of its layout file and what the built panel does with it.
template <class Owner>
struct PanelPart {
    PanelField field;
    std::function<void(Owner& _Owner, const BuiltPanel& _Built)> apply;
};

/// Everything an interface panel (a view, a popup, or a piece they build from) reads from its layout
/// file, declared once: the layout loader checks the file against it (with the file and the field in
/// every message), the content check reports it, and the template builder fills the component's members
/// from it. Adding a field is one row here and one line in the layout file. A new view is declared in its
/// own .cpp and listed once in GamePanels() (game/content):
///
///     // MyView.h
///     class MyView : public View<MyView> {
///     public:
///         static const PanelDeclaration<MyView>& Declaration();
///         void OnCloseButton();
///     private:
///         engine::Ref<engine::TextLabel> m_TitleText;
///         engine::Ref<engine::Button> m_CloseButton;
///         float m_Delay = 0.f;
///     };
///
///     // MyView.cpp
///     const PanelDeclaration<MyView>& MyView::Declaration() {
///         using D = PanelDeclaration<MyView>;
///         static const D declaration{"MyView", PanelRole::View, {
///             D::Element("m_TitleText", &MyView::m_TitleText),           // an element with a "text"
///             D::Button<&MyView::OnCloseButton>("m_CloseButton", &MyView::m_CloseButton),
///             D::Number("m_Delay", &MyView::m_Delay),
///         }};
///         return declaration;
///     }
///
/// and content/ui/MyView.json holds "root" plus "m_TitleText", "m_CloseButton" and "m_Delay". Members are
/// given as member pointers, or as a function returning a reference for values inside a nested struct.
template <class Owner>
struct PanelDeclaration {
    const char* name;
    PanelRole role;
    std::vector<PanelPart<Owner>> parts;

    /// The element the field names, kept in the member (an engine::Ref of the object, its rect
    /// transform or one of its components; images, texts and buttons are checked to be there).
    template <class T>
    static PanelPart<Owner> Element(const char* _Field, engine::Ref<T> Owner::*_Member) {
        return {{_Field, FieldKind::Element, ElementKindOf<T>()},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    _Owner.*_Member = engine::Ref<T>(_Built.Part<T>(_Field));
                }};
    }

    /// A button element kept in the member whose click calls Handler on the panel.
    template <auto Handler>
    static PanelPart<Owner> Button(const char* _Field, engine::Ref<engine::Button> Owner::*_Member) {
        return {{_Field, FieldKind::Element, ElementKind::Button},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    engine::Button* button = _Built.Part<engine::Button>(_Field);
                    _Owner.*_Member = engine::Ref<engine::Button>(button);
                    if (button != nullptr) {
                        button->onClick.Join(engine::Callback<>::Bind<Handler>(&_Owner));
                    }
                }};
    }

    /// A number of the layout file, checked to lie in [_Min, _Max].
    template <class Access>
    static PanelPart<Owner> Number(const char* _Field, Access _Member, float _Min = -c_LayoutNumberLimit,
                                   float _Max = c_LayoutNumberLimit) {
        return {{_Field, FieldKind::Number, ElementKind::Any, nullptr, _Min, _Max},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().Number(_Field);
                }};
    }

    /// A text of the layout file, such as a sprite's name.
    template <class Access>
    static PanelPart<Owner> String(const char* _Field, Access _Member) {
        return {{_Field, FieldKind::String}, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().String(_Field);
                }};
    }

    /// A pair of numbers of the layout file ([x, y]), both in [_Min, _Max].
    template <class Access>
    static PanelPart<Owner> Vector(const char* _Field, Access _Member, float _Min = -c_LayoutNumberLimit,
                                   float _Max = c_LayoutNumberLimit) {
        return {{_Field, FieldKind::Vector, ElementKind::Any, nullptr, _Min, _Max},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().Vector(_Field);
                }};
    }

    /// A list of elements the field names, kept as their rectangles in order.
    static PanelPart<Owner> ElementList(const char* _Field,
                                        std::vector<engine::Ref<engine::RectTransform>> Owner::*_Member) {
        return {{_Field, FieldKind::ElementList}, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::vector<engine::Ref<engine::RectTransform>>& rects = _Owner.*_Member;
                    rects.clear();
                    for (engine::RectTransform* rect : _Built.Rects(_Field)) {
                        rects.emplace_back(rect);
                    }
                }};
    }

    /// One sprite name of the layout file.
    template <class Access>
    static PanelPart<Owner> Sprite(const char* _Field, Access _Member) {
        return {{_Field, FieldKind::Sprite}, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().Sprites(_Field).front();
                }};
    }

    /// A list of exactly _Count sprite names of the layout file.
    template <class Access>
    static PanelPart<Owner> SpriteList(const char* _Field, std::size_t _Count, Access _Member) {
        PanelPart<Owner> part{{_Field, FieldKind::Sprite},
                              [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                                  std::invoke(_Member, _Owner) = _Built.Layout().Sprites(_Field);
                              }};
        part.field.spriteCount = _Count;
        return part;
    }

    /// A colour of the layout file ("#RRGGBBAA" or four numbers).
    template <class Access>
    static PanelPart<Owner> Color(const char* _Field, Access _Member) {
        return {{_Field, FieldKind::Color}, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().Color(_Field);
                }};
    }

    /// A control element (a toggle, a slider) kept in the member, whose changes call Handler on the panel
    /// with the new value.
    template <auto Handler, class Control>
    static PanelPart<Owner> Changing(const char* _Field, engine::Ref<Control> Owner::*_Member) {
        return {{_Field, FieldKind::Element, ElementKindOf<Control>()},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    Control* control = _Built.Part<Control>(_Field);
                    _Owner.*_Member = engine::Ref<Control>(control);
                    using Changed = typename decltype(Control::onValueChanged)::CallbackType;
                    if (control != nullptr) {
                        control->onValueChanged.Join(Changed::template Bind<Handler>(&_Owner));
                    }
                }};
    }
    /// A toggle, its handler taking the new on or off.
    template <auto Handler>
    static PanelPart<Owner> Toggle(const char* _Field, engine::Ref<engine::Toggle> Owner::*_Member) {
        return Changing<Handler>(_Field, _Member);
    }
    /// A slider, its handler taking the new value from 0 to 1.
    template <auto Handler>
    static PanelPart<Owner> Slider(const char* _Field, engine::Ref<engine::Slider> Owner::*_Member) {
        return Changing<Handler>(_Field, _Member);
    }

    /// A panel component T added on the element the field names and built from T's own declaration,
    /// whose fields live in this panel's file.
    template <class T>
    static PanelPart<Owner> SubPanel(const char* _Field, engine::Ref<T> Owner::*_Member) {
        PanelField field{_Field, FieldKind::Element, ElementKind::Any};
        field.subFields = [] {
            return T::Declaration().Fields();
        };
        return {field, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    engine::GameObject* object = _Built.Object(_Field);
                    if (object == nullptr) {
                        return;
                    }
                    T& panel = object->AddComponent<T>();
                    _Owner.*_Member = engine::Ref<T>(&panel);
                    for (const PanelPart<T>& part : T::Declaration().parts) {
                        part.apply(panel, _Built);
                    }
                }};
    }

    /// A field read by a build step of the panel's own (the list of a bar's buttons).
    static PanelPart<Owner> Custom(const char* _Field, FieldKind _Kind,
                                   std::function<void(Owner& _Owner, const BuiltPanel& _Built)> _Apply) {
        return {{_Field, _Kind}, std::move(_Apply)};
    }

    /// A build step that reads no field, run in its place among the parts (joining a button, say).
    static PanelPart<Owner> Step(std::function<void(Owner& _Owner, const BuiltPanel& _Built)> _Apply) {
        return {{"", FieldKind::None}, std::move(_Apply)};
    }

    /// A curve of the layout file.
    template <class Access>
    static PanelPart<Owner> CurveField(const char* _Field, Access _Member) {
        return {{_Field, FieldKind::Curve}, [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().CurveOf(_Field);
                }};
    }

    /// The name of the template of the interface file _Panel (checked to be exactly that).
    template <class Access>
    static PanelPart<Owner> Template(const char* _Field, const char* _Panel, Access _Member) {
        return {{_Field, FieldKind::Template, ElementKind::Any, _Panel},
                [_Field, _Member](Owner& _Owner, const BuiltPanel& _Built) {
                    std::invoke(_Member, _Owner) = _Built.Layout().Template(_Field);
                }};
    }

    /// The fields alone, for the loader and the content check.
    std::vector<PanelField> Fields() const {
        std::vector<PanelField> fields;
        for (const PanelPart<Owner>& part : parts) {
            if (part.field.fieldKind != FieldKind::None) {
                fields.push_back(part.field);
            }
            if (part.field.subFields != nullptr) {
                const std::vector<PanelField> sub = part.field.subFields();
                fields.insert(fields.end(), sub.begin(), sub.end());
            }
        }
        return fields;
    }
};

} // namespace game
