import SorvanTv

// The contact form's country picker.
CountryPopupView {
    objectName: "CountriesPopup"
}
