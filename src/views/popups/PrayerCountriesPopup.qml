import SorvanTv

// The prayer panel's country picker.
CountryPopupView {
    objectName: "PrayerCountriesPopup"
}
